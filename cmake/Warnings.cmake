# Strict warnings for the project's own targets only; third-party headers
# (Qt, GoogleTest) come in as system includes and stay quiet.
function(ostrevo_strict_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /WX)
    else()
        target_compile_options(${target} PRIVATE
            -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Werror)
    endif()
endfunction()
