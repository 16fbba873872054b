# SPDX-License-Identifier: MIT
# The stamp kernels on 32-bit ARM: NEON, which an ARMv7 need not have (Debian's armhf asks only
# for VFPv3-D16), so only its own file is built for it and the stamp calls into it where the
# kernel reports it (AT_HWCAP).
target_sources(kraska_core PRIVATE painting/StampIsaArm.cpp painting/StampRunsNeon.cpp)
set_source_files_properties(painting/StampRunsNeon.cpp PROPERTIES COMPILE_OPTIONS -mfpu=neon)
