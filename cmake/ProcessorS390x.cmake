# SPDX-License-Identifier: MIT
# The stamp kernels on IBM Z: the z13's vector facility, newer than the system's least
# processor, so only its own file is built for the z13 and the stamp calls into it where the
# kernel reports it (AT_HWCAP).
target_sources(kraska_core PRIVATE painting/StampIsaS390x.cpp painting/StampRunsZ13Vector.cpp)
set_source_files_properties(painting/StampRunsZ13Vector.cpp PROPERTIES COMPILE_OPTIONS
                            "-march=z13;-mzvector")
