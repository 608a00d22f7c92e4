# Cross-compiling for 64-bit Windows with Debian's mingw-w64. The -posix compilers use the POSIX thread
# model, which gives std::thread and the atomic waits; the default win32 model has neither.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_host x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_host}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_host}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_host}-windres)

# SDL 1.2, FreeType and GoogleTest, cross-built by scripts/windows-deps.sh into this prefix.
set(DISPATCH_WINDOWS_DEPS "${CMAKE_BINARY_DIR}/deps" CACHE PATH "Prefix of the cross-built dependencies")
# The compiler checks run in projects of their own, which must see the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DISPATCH_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_host} ${DISPATCH_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must see only the cross-built packages, never the machine's own.
set(ENV{PKG_CONFIG_LIBDIR} ${DISPATCH_WINDOWS_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# One executable that needs only the system's own DLLs: no libstdc++, libgcc or winpthread DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
