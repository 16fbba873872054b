// SPDX-License-Identifier: MIT
#include "support/GuardedHeap.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "support/AddressSanitizer.h"

#ifdef KRASKA_ASAN

bool HeapGuardsIntact(const void*) {
    return true;
}

TGuardedHeapWatch::TGuardedHeapWatch() = default;
TGuardedHeapWatch::~TGuardedHeapWatch() = default;
int TGuardedHeapWatch::SpoiltBlocks() const {
    return 0;
}

#else

namespace {

// A block of n bytes is laid out as: front guard, header, the n bytes, back guard. Each guard
// is as long as the block (at least 64 bytes, at most 1 MiB) and every part is a multiple of
// 16 bytes, so the caller's bytes keep malloc's alignment. A write just before the block
// spoils the header or the front guard, one just after it the back guard.
// The size is held in 64 bits on every processor, so the header is 16 bytes on 32-bit ones too.
struct THeader {
    std::uint64_t Size;
    std::uint64_t Magic;
};
static_assert(sizeof(THeader) == 16);

constexpr std::uint64_t BlockMagic = 0x6B7261736B61A110ULL;
constexpr unsigned char GuardByte = 0xA5;

std::size_t GuardLength(std::size_t size) {
    const std::size_t wanted = size < 64 ? 64 : size > (1u << 20) ? (1u << 20) : size;
    return (wanted + 15) & ~std::size_t{15};
}

const THeader* HeaderOf(const void* block) {
    return static_cast<const THeader*>(block) - 1;
}

bool Untouched(const unsigned char* bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (bytes[i] != GuardByte) return false;
    }
    return true;
}

bool Intact(const void* block) {
    const THeader* header = HeaderOf(block);
    if (header->Magic != BlockMagic) return false;
    const std::size_t guard = GuardLength(header->Size);
    const auto* bytes = static_cast<const unsigned char*>(block);
    return Untouched(reinterpret_cast<const unsigned char*>(header) - guard, guard) &&
           Untouched(bytes + header->Size, guard);
}

void* Allocate(std::size_t size) {
    const std::size_t guard = GuardLength(size);
    auto* start = static_cast<unsigned char*>(std::malloc(2 * guard + sizeof(THeader) + size));
    if (start == nullptr) throw std::bad_alloc();
    std::memset(start, GuardByte, guard);
    auto* header = reinterpret_cast<THeader*>(start + guard);
    header->Size = size;
    header->Magic = BlockMagic;
    unsigned char* block = start + guard + sizeof(THeader);
    std::memset(block + size, GuardByte, guard);
    return block;
}

// Counts the spoilt blocks freed while a TGuardedHeapWatch lives; -1 when none does.
int spoiltWhileWatched = -1;

void Free(void* block) noexcept {
    if (block == nullptr) return;
    if (!Intact(block)) {
        if (spoiltWhileWatched >= 0) {
            ++spoiltWhileWatched;
            return;
        }
        std::fprintf(stderr, "GuardedHeap: a write outside the heap block at %p spoilt its guard\n",
                     block);
        std::abort();
    }
    const THeader* header = HeaderOf(block);
    std::free(const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(header)) -
              GuardLength(header->Size));
}

}  // namespace

bool HeapGuardsIntact(const void* block) {
    return Intact(block);
}

TGuardedHeapWatch::TGuardedHeapWatch() {
    spoiltWhileWatched = 0;
}
TGuardedHeapWatch::~TGuardedHeapWatch() {
    spoiltWhileWatched = -1;
}
int TGuardedHeapWatch::SpoiltBlocks() const {
    return spoiltWhileWatched;
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* block) noexcept {
    Free(block);
}
void operator delete[](void* block) noexcept {
    Free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Free(block);
}

#endif
