// SPDX-License-Identifier: MIT
#pragma once

// Linked into a test program, this replaces operator new and delete: every block gets guard
// bytes on both sides, as long as the block itself (at least 64 bytes, at most 1 MiB), so a
// write a row above or below a raster's pixels lands in them. Freeing a block whose guards
// were written aborts the program with a message; tests check a block at once with this.
// Under AddressSanitizer the replacement is left out (it reports such writes itself) and
// every block counts as intact.
bool HeapGuardsIntact(const void* block);

// While one lives, a block freed with its guards written is counted (and its memory kept, not
// reused) instead of aborting the program, so that a test can report the write as a failed
// assertion of its own. Watches do not nest.
class TGuardedHeapWatch {
public:
    TGuardedHeapWatch();
    ~TGuardedHeapWatch();
    TGuardedHeapWatch(const TGuardedHeapWatch&) = delete;
    TGuardedHeapWatch& operator=(const TGuardedHeapWatch&) = delete;
    // The blocks freed spoilt since the watch began; always 0 under AddressSanitizer.
    int SpoiltBlocks() const;
};
