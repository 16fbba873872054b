# SPDX-License-Identifier: MIT
# s390x Linux (IBM Z, big-endian): built with Debian's g++-s390x-linux-gnu.
# What every cross target shares is in cmake/LinuxCross.cmake.
set(kraska_triplet s390x-linux-gnu)
set(kraska_processor s390x)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxCross.cmake)
