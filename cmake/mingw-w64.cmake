# Cross-compiling for 64-bit Windows with Debian's mingw-w64 toolchain
# (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DOSTREVO_GUI=OFF
# tools/cross_windows.sh does that, builds GoogleTest the same way and runs the
# core's tests under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ostrevo_mingw_triplet x86_64-w64-mingw32)

# The posix flavour, for std::thread and friends; the win32 one lacks them.
find_program(CMAKE_C_COMPILER NAMES ${ostrevo_mingw_triplet}-gcc-posix ${ostrevo_mingw_triplet}-gcc)
find_program(CMAKE_CXX_COMPILER NAMES ${ostrevo_mingw_triplet}-g++-posix ${ostrevo_mingw_triplet}-g++)
find_program(CMAKE_RC_COMPILER NAMES ${ostrevo_mingw_triplet}-windres)
if(NOT CMAKE_CXX_COMPILER OR NOT CMAKE_RC_COMPILER)
    message(FATAL_ERROR "mingw-w64 is missing: apt-get install g++-mingw-w64-x86-64-posix")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${ostrevo_mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: the C++ runtime and winpthread linked in, so it
# runs on a bare Windows (or Wine) without MinGW's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test executables run under Wine, when it is installed (Debian's wine64 puts
# its loader outside PATH).
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
    find_program(OSTREVO_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CACHE)
    if(OSTREVO_WINE)
        set(CMAKE_CROSSCOMPILING_EMULATOR "${OSTREVO_WINE}")
    endif()
endif()
