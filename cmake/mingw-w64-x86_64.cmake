# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the posix-threads compilers, whose
# C++ runtime has std::thread). The libraries the game links against live in a prefix of their
# own, given as QEX_WINDOWS_PREFIX (scripts/build-windows builds it); pkg-config looks only there.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QEX_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QEX_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QEX_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QEX_MINGW}-windres)
set(CMAKE_AR ${QEX_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${QEX_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

# Try-compiles see the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QEX_WINDOWS_PREFIX)
if(NOT QEX_WINDOWS_PREFIX AND DEFINED ENV{QEX_WINDOWS_PREFIX})
  set(QEX_WINDOWS_PREFIX $ENV{QEX_WINDOWS_PREFIX})
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${QEX_MINGW} ${QEX_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(QEX_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${QEX_WINDOWS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()

