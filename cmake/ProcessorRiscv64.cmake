# SPDX-License-Identifier: MIT
# The stamp kernels on 64-bit RISC-V: the vector extension (RVV 1.0), which Debian's baseline
# (rv64gc) lacks, so only its own file is built for rv64gcv and the stamp calls into it where
# the kernel reports it (AT_HWCAP). Its intrinsics (<riscv_vector.h>, the __riscv_ names) come
# with clang 16 or later; a compiler without them (GCC 12) builds the plain kernel alone.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -march=rv64gcv)
check_cxx_source_compiles([[
#include <riscv_vector.h>
int main() { return int(__riscv_vsetvl_e32m2(1)); }
]] kraska_rvv_intrinsics)
unset(CMAKE_REQUIRED_FLAGS)
if(kraska_rvv_intrinsics)
    target_sources(kraska_core PRIVATE painting/StampIsaRiscv64.cpp painting/StampRunsRvv.cpp)
    set_source_files_properties(painting/StampRunsRvv.cpp PROPERTIES COMPILE_OPTIONS
                                -march=rv64gcv)
else()
    message(STATUS "No RISC-V vector intrinsics in ${CMAKE_CXX_COMPILER}: the plain kernel alone")
    target_sources(kraska_core PRIVATE painting/StampIsaPlain.cpp)
endif()
