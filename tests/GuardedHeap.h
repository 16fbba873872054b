// SPDX-License-Identifier: MIT
#pragma once

// Linked into a test program, this replaces operator new and delete: every block gets guard
// bytes on both sides, as long as the block itself (at least 64 bytes, at most 1 MiB), so a
// write a row above or below a raster's pixels lands in them. Freeing a block whose guards
// were written aborts the program with a message; tests check a block at once with this.
// Under AddressSanitizer the replacement is left out (it reports such writes itself) and
// every block counts as intact.
bool HeapGuardsIntact(const void* block);
