# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (GCC 12, POSIX threads). The same file
# builds Qt, libjpeg-turbo, GoogleTest and the program, so that all of them agree on the compilers
# and on where libraries are looked for.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(MIRDEX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MIRDEX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MIRDEX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MIRDEX_MINGW_TRIPLE}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

# Programs (moc, uic, rcc, nasm) come from the host; libraries, headers and CMake packages only from
# the target's root and from the prefixes handed in with CMAKE_PREFIX_PATH (Qt, libjpeg and
# GoogleTest built for Windows), which are roots of their own.
set(CMAKE_FIND_ROOT_PATH /usr/${MIRDEX_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
