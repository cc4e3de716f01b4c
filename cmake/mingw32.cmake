# Cross-compiles for 32-bit Windows with Debian's MinGW-w64 (posix threads).
# SSE2 arithmetic keeps truncated coordinates identical to the x87-free build the host expects.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# DEPS_PREFIX points at the third-party prefix while scripts/deps.sh builds it.
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32 $ENV{DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program and module links the compiler's runtime (libstdc++, libgcc, winpthreads) statically: rollcast.dll
# is one file that loads by its full path from any folder, and the test programs need no DLL beside them either.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
