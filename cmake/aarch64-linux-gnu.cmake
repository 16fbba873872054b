# SPDX-License-Identifier: MIT
# 64-bit ARM (arm64) Linux: built with Debian's g++-aarch64-linux-gnu, run under qemu-aarch64.
# What every cross target shares is in cmake/LinuxCross.cmake.
set(kraska_triplet aarch64-linux-gnu)
set(kraska_processor aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxCross.cmake)
