# SPDX-License-Identifier: MIT
# 64-bit RISC-V (riscv64) Linux: built with Debian's g++-riscv64-linux-gnu, run under qemu-riscv64.
# What every cross target shares is in cmake/LinuxCross.cmake.
set(kraska_triplet riscv64-linux-gnu)
set(kraska_processor riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxCross.cmake)
