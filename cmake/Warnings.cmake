# Strict warnings for the project's own targets only; third-party headers
# (Qt, GoogleTest) come in as system includes and stay quiet.
function(ostrevo_strict_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /WX)
    else()
        target_compile_options(${target} PRIVATE
            -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Werror)
        # GCC 12 at -O3 reports impossible overlaps inside std::string's own
        # operator+ (GCC bug 105329); the warning says nothing about our code.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
            target_compile_options(${target} PRIVATE -Wno-restrict)
        endif()
    endif()
endfunction()
