# AddressSanitizer + UndefinedBehaviorSanitizer for every compiled file,
# stopping at the first report so that a finding fails the test run.
if(OSTREVO_SANITIZE)
    if(MSVC)
        message(FATAL_ERROR "OSTREVO_SANITIZE needs GCC or Clang")
    endif()
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
