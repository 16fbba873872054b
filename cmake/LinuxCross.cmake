# SPDX-License-Identifier: MIT
# What every cross-build for Linux on another processor shares, included by the toolchain file
# named after the target's triplet (cmake/TRIPLET.cmake), which sets before it:
#   kraska_triplet    the GNU triplet of Debian's cross toolchain (g++-TRIPLET)
#   kraska_processor  CMAKE_SYSTEM_PROCESSOR, which picks the stamp kernel
#   kraska_sysroot    (optional) where the target's libraries are, /usr/TRIPLET if not set
#   kraska_clang      (optional) the clang that -DKRASKA_CROSS_CLANG=ON takes, clang++ if not set
# -DKRASKA_CROSS_CLANG=ON compiles with clang for the same triplet instead of GCC.
# -DKRASKA_SYSROOT=DIR names a sysroot of Debian's packages for the target (scripts/cross-sysroot
# makes one: the toolkit for the whole program, or only what the core's tests link). The C and
# C++ libraries still come from the cross toolchain first; Qt's code generators (moc, rcc, uic)
# are this machine's own. Without it, the cross toolchain's own tree /usr/TRIPLET.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${kraska_processor})
set(CMAKE_LIBRARY_ARCHITECTURE ${kraska_triplet})

if(KRASKA_CROSS_CLANG)
    if(NOT DEFINED kraska_clang)
        set(kraska_clang clang++)
    endif()
    set(CMAKE_CXX_COMPILER ${kraska_clang})
    set(CMAKE_CXX_COMPILER_TARGET ${kraska_triplet})
else()
    set(CMAKE_CXX_COMPILER ${kraska_triplet}-g++)
endif()

set(sysroot /usr/${kraska_triplet})
if(DEFINED kraska_sysroot)
    set(sysroot ${kraska_sysroot})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KRASKA_SYSROOT KRASKA_CROSS_CLANG)
if(KRASKA_SYSROOT)
    set(sysroot ${KRASKA_SYSROOT})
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
# The qemu-user emulator that runs what is built (ctest, test discovery): the table of targets'
# (scripts/targets.tsv) for the triplet.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../scripts/targets.tsv row LIMIT_COUNT 1
     REGEX "^[^#\t][^\t]*\t[^\t]*\t${kraska_triplet}\t")
string(REGEX REPLACE "^[^\t]*\t[^\t]*\t[^\t]*\t([^\t]*)\t.*" "\\1" kraska_qemu "${row}")
if(NOT kraska_qemu MATCHES "^qemu-")
    message(FATAL_ERROR "scripts/targets.tsv names no emulator for ${kraska_triplet}")
endif()
# In the cache, where scripts read how to start what was built (scripts/test-cross).
set(CMAKE_CROSSCOMPILING_EMULATOR ${kraska_qemu} -L ${sysroot} CACHE STRING
    "How programs built here start: the emulator with its sysroot" FORCE)
