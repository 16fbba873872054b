# SPDX-License-Identifier: MIT
# The stamp kernels on every other processor (64-bit RISC-V, WebAssembly, big-endian POWER,
# ...): the plain kernel alone.
target_sources(kraska_core PRIVATE painting/StampIsaPlain.cpp)
