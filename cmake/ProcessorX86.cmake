# SPDX-License-Identifier: MIT
# The stamp kernels on x86, 64 and 32 bits: SSE2 and AVX2, with the file that asks the processor
# which of them it has (cpuid).
target_sources(kraska_core PRIVATE painting/StampIsaX86.cpp painting/StampRunsAvx2.cpp
                                   painting/StampRunsSse2.cpp)
# Only these files may use SSE2 (not in every 32-bit processor) and AVX2: the stamp calls into
# them where the processor has it.
set_source_files_properties(painting/StampRunsAvx2.cpp PROPERTIES COMPILE_OPTIONS -mavx2)
set_source_files_properties(painting/StampRunsSse2.cpp PROPERTIES COMPILE_OPTIONS -msse2)
