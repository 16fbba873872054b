# SPDX-License-Identifier: MIT
# ppc64el Linux (64-bit little-endian POWER): built with Debian's g++-powerpc64le-linux-gnu,
# run under qemu-ppc64le.
# What every cross target shares is in cmake/LinuxCross.cmake.
set(kraska_triplet powerpc64le-linux-gnu)
set(kraska_processor ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxCross.cmake)
