# SPDX-License-Identifier: MIT
# 64-bit RISC-V (riscv64) Linux: built with Debian's g++-riscv64-linux-gnu, run under qemu-riscv64.
# What every cross target shares is in cmake/LinuxCross.cmake.
set(kraska_triplet riscv64-linux-gnu)
set(kraska_processor riscv64)
set(kraska_qemu qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxCross.cmake)
# GCC 12 for riscv64 miscompiles the plain stamp kernel's loops over a pixel's lanes when it
# vectorises them in general registers (this processor's baseline has no vector unit): the stamp
# tests fail at -O2 and pass at -O1, with clang, and with GCC at -O2 without loop vectorisation.
set(CMAKE_CXX_FLAGS_INIT -fno-tree-loop-vectorize)
