# SPDX-License-Identifier: MIT
# x86-64 Linux built as for another processor, with this machine's g++ and libraries, and run
# under qemu-x86_64 playing an older processor (-DKRASKA_QEMU_CPU=Nehalem: no AVX2), so that the
# stamp's fallbacks run where the machine itself would choose its widest set.
# What every cross target shares is in cmake/LinuxCross.cmake.
set(kraska_triplet x86_64-linux-gnu)
set(kraska_processor x86_64)
set(kraska_qemu qemu-x86_64)
set(kraska_sysroot /)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxCross.cmake)
