# SPDX-License-Identifier: MIT
# The stamp kernels on 64-bit ARM: Advanced SIMD, which every such processor has.
target_sources(kraska_core PRIVATE painting/StampIsaArm64.cpp painting/StampRunsNeon.cpp)
