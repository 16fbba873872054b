# SPDX-License-Identifier: MIT
# armhf Linux (32-bit ARM, hardware floating point): built with Debian's g++-arm-linux-gnueabihf,
# run under qemu-arm.
# What every cross target shares is in cmake/LinuxCross.cmake.
set(kraska_triplet arm-linux-gnueabihf)
set(kraska_processor armv7l)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxCross.cmake)
