# SPDX-License-Identifier: MIT
# ELF: the stack protector, and relocations made read-only once bound, all of them at start-up.
add_compile_options(-fstack-protector-strong)
add_link_options(LINKER:-z,relro LINKER:-z,now)
