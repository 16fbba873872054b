# SPDX-License-Identifier: MIT
# ELF: relocations made read-only once bound, all of them at start-up.
add_link_options(LINKER:-z,relro LINKER:-z,now)
