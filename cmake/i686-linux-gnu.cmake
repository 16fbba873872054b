# SPDX-License-Identifier: MIT
# 32-bit x86 (i386) Linux: built with Debian's g++-i686-linux-gnu, run under qemu-i386.
# What every cross target shares is in cmake/LinuxCross.cmake.
set(kraska_triplet i686-linux-gnu)
set(kraska_processor i686)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxCross.cmake)
