# SPDX-License-Identifier: MIT
# Cross-building for 64-bit ARM Linux with Debian's GNU cross toolchain (g++-aarch64-linux-gnu);
# -DKRASKA_CROSS_CLANG=ON compiles with clang against the same sysroot instead. The programs
# built run under qemu-aarch64, which is what ctest and test discovery use to start them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

if(KRASKA_CROSS_CLANG)
    set(CMAKE_CXX_COMPILER clang++)
    set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)
else()
    set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
endif()

set(sysroot /usr/aarch64-linux-gnu)
# The whole program: -DKRASKA_AARCH64_SYSROOT=DIR names a sysroot of Debian's arm64 Qt and the
# libraries below it (scripts/arm64-sysroot makes one). The C and C++ libraries still come from
# the cross toolchain first; Qt's code generators (moc, rcc, uic) are this machine's own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KRASKA_AARCH64_SYSROOT)
if(KRASKA_AARCH64_SYSROOT)
    set(sysroot ${KRASKA_AARCH64_SYSROOT})
    set(CMAKE_SYSROOT ${sysroot})
    set(QT_HOST_PATH /usr)
    execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH OUTPUT_VARIABLE build_multiarch
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${build_multiarch}/cmake)
endif()
set(CMAKE_FIND_ROOT_PATH ${sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${sysroot})
