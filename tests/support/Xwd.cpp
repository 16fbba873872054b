// SPDX-License-Identifier: MIT
#include "Xwd.h"

#include <bit>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Fields of the file header, each a 32-bit big-endian word.
enum HeaderField {
    // Values are word indexes, not byte offsets: BytesPerLine, index 12, is read from byte 48.
    HeaderSize = 0,
    PixmapWidth = 4,
    PixmapHeight = 5,
    ByteOrder = 7,
    BitsPerPixel = 11,
    BytesPerLine = 12,
    VisualClass = 13,
    RedMask = 14,
    GreenMask = 15,
    BlueMask = 16,
    ColorCount = 19,
    HeaderFieldCount = 25
};
constexpr std::uint32_t TrueColor = 4, LsbFirst = 0;
constexpr std::size_t ColorEntrySize = 12;

// Each byte is widened to unsigned before its shift, since a top byte of 0x80 or more would
// otherwise reach the sign bit of int.
std::uint32_t BigEndianWord(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
           std::uint32_t(bytes[2]) << 8 | bytes[3];
}

// The 8-bit channel that `mask` selects from a pixel value.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    // Moves the channel down to bit 0, then scales it to 8 bits: mask 0xF800 has 5 bits, so a full
    // 31 becomes 31 << 3 = 248, while a 10-bit 1023 becomes 1023 >> 2 = 255.
    const std::uint32_t value = (pixel & mask) >> std::countr_zero(mask);
    const int bits = std::popcount(mask);
    return bits >= 8 ? value >> (bits - 8) : value << (8 - bits);
}

}  // namespace

TScreenshot ReadXwd(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
    // An unopened file reads as empty and is refused here too. Past this check, every header field
    // lies within the bytes.
    if (bytes.size() < HeaderFieldCount * 4) throw std::runtime_error("not an xwd dump: " + path);
    auto field = [&](int index) { return BigEndianWord(&bytes[std::size_t(index) * 4]); };
    const std::uint32_t bitsPerPixel = field(BitsPerPixel), bytesPerLine = field(BytesPerLine);
    if (field(VisualClass) != TrueColor || (bitsPerPixel != 32 && bitsPerPixel != 24))
        throw std::runtime_error("xwd dump is not 24- or 32-bit true colour: " + path);

    TScreenshot shot;
    shot.Width = int(field(PixmapWidth));
    shot.Height = int(field(PixmapHeight));
    // Pixels follow the header and the colour table: a 107-byte header and 256 entries put them at
    // 107 + 3072 = 3179.
    const std::size_t imageStart = field(HeaderSize) + field(ColorCount) * ColorEntrySize;
    if (bytes.size() < imageStart + std::size_t(shot.Height) * bytesPerLine)
        throw std::runtime_error("xwd dump is cut short: " + path);

    const bool lsbFirst = field(ByteOrder) == LsbFirst;
    const std::size_t pixelBytes = bitsPerPixel / 8;
    shot.Pixels.reserve(std::size_t(shot.Width) * shot.Height);
    for (int y = 0; y < shot.Height; ++y) {
        // Rows step by the stored line length, which may include padding after the last pixel.
        const unsigned char* row = &bytes[imageStart + std::size_t(y) * bytesPerLine];
        for (int x = 0; x < shot.Width; ++x) {
            std::uint32_t pixel = 0;
            for (std::size_t b = 0; b < pixelBytes; ++b) {
                // For 24-bit pixels, byte 0 shifts by 0 when least significant comes first,
                // otherwise by 16.
                const std::size_t shift = lsbFirst ? b : pixelBytes - 1 - b;
                pixel |= std::uint32_t(row[std::size_t(x) * pixelBytes + b]) << (8 * shift);
            }
            shot.Pixels.push_back(Channel(pixel, field(RedMask)) << 16 |
                                  Channel(pixel, field(GreenMask)) << 8 |
                                  Channel(pixel, field(BlueMask)));
        }
    }
    return shot;
}
