# SPDX-License-Identifier: MIT
# 64-bit RISC-V (riscv64) Linux: built with Debian's g++-riscv64-linux-gnu, or with clang 16
# (-DKRASKA_CROSS_CLANG=ON, as the preset builds), the first to have the vector extension's
# intrinsics; run under qemu-riscv64.
# What every cross target shares is in cmake/LinuxCross.cmake.
set(kraska_triplet riscv64-linux-gnu)
set(kraska_processor riscv64)
set(kraska_clang clang++-16)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxCross.cmake)
