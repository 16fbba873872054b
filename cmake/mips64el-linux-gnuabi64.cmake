# SPDX-License-Identifier: MIT
# mips64el Linux (64-bit little-endian MIPS, the n64 ABI): built with Debian's
# g++-mips64el-linux-gnuabi64.
# What every cross target shares is in cmake/LinuxCross.cmake.
set(kraska_triplet mips64el-linux-gnuabi64)
set(kraska_processor mips64)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxCross.cmake)
