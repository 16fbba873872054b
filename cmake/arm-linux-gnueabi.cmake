# SPDX-License-Identifier: MIT
# armel Linux (32-bit ARM from ARMv5TE, floating point in software): built with Debian's
# g++-arm-linux-gnueabi. No NEON can be assumed, so the stamp has the plain kernel alone.
# What every cross target shares is in cmake/LinuxCross.cmake.
set(kraska_triplet arm-linux-gnueabi)
set(kraska_processor armv5tel)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxCross.cmake)
