# SPDX-License-Identifier: MIT
# Cross-building for 64-bit Windows with Debian's MinGW-w64 toolchain (g++-mingw-w64-x86-64-posix,
# the POSIX threading model that Qt needs). The programs built run under Wine, which is what
# ctest and test discovery use to start them. -DKRASKA_WINDOWS_QT=DIR names a Qt for Windows
# (scripts/windows-qt builds one); its code generators are this machine's Qt's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KRASKA_WINDOWS_QT)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
if(KRASKA_WINDOWS_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH ${KRASKA_WINDOWS_QT})
    set(QT_HOST_PATH /usr)
    execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH OUTPUT_VARIABLE build_multiarch
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${build_multiarch}/cmake)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
