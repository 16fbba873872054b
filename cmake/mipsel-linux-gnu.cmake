# SPDX-License-Identifier: MIT
# mipsel Linux (32-bit little-endian MIPS): built with Debian's g++-mipsel-linux-gnu.
# What every cross target shares is in cmake/LinuxCross.cmake.
set(kraska_triplet mipsel-linux-gnu)
set(kraska_processor mips)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxCross.cmake)
