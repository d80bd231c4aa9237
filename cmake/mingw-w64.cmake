# Cross-builds Velora for 64-bit Windows with Debian's MinGW-w64 compiler (the
# posix-threads variant: the default one has no std::mutex or std::thread).
# VELORA_WX_MSW_PREFIX names the prefix scripts/build-wx-msw printed,
# VELORA_SQLITE_MSW_PREFIX the one scripts/build-sqlite-msw printed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VELORA_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${VELORA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELORA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${VELORA_MINGW}-windres)

set(VELORA_WX_MSW_PREFIX "" CACHE PATH "wxWidgets for MSW, as scripts/build-wx-msw built it")
set(VELORA_SQLITE_MSW_PREFIX "" CACHE PATH "SQLite for Windows, as scripts/build-sqlite-msw built it")
set(CMAKE_FIND_ROOT_PATH /usr/${VELORA_MINGW} ${VELORA_WX_MSW_PREFIX} ${VELORA_SQLITE_MSW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(wxWidgets_CONFIG_EXECUTABLE ${VELORA_WX_MSW_PREFIX}/bin/wx-config CACHE FILEPATH "")
set(wxWidgets_CONFIG_OPTIONS --static=yes CACHE STRING "")

# The programs carry their C and C++ runtimes and threads within: they need no DLL
# beside Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
