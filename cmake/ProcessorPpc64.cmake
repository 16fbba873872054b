# SPDX-License-Identifier: MIT
# The stamp kernels on 64-bit little-endian POWER: VSX, part of POWER8, the least processor of
# such systems, so the compiler's default already allows it.
target_sources(kraska_core PRIVATE painting/StampIsaPpc64.cpp painting/StampRunsVsx.cpp)
