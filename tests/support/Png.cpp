// SPDX-License-Identifier: MIT
#include "Png.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Decodes a PNG held in memory into packed RGB pixels. ReadPng first walks the chunks, taking size
// and channel count from the header and joining the compressed data, then inflates it all at once,
// and last undoes each row's filter. A row can be rebuilt only after the one above it, because the
// filters predict from neighbours already decoded.
std::uint32_t BigEndian(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
           std::uint32_t(bytes[2]) << 8 | bytes[3];
}

// The predictor of the Paeth filter: whichever neighbour lies nearest to left + up - upleft.
int Paeth(int left, int up, int upLeft) {
    // With left 10, up 20 and upLeft 12 the estimate is 18, at distances 8, 2 and 6, so up is
    // chosen. Ties go to left, then up, then upLeft; the order must match the encoder's or the
    // pixels drift.
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
              toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

}  // namespace

TScreenshot ReadPng(const std::string& file) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    if (file.size() < 8 || std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) != 0)
        throw std::runtime_error("not a PNG");
    TScreenshot shot;
    int channels = 0;
    std::string compressed;
    // A chunk takes 12 bytes besides its data: 4 of length, 4 of kind and 4 of checksum, which is
    // stepped over.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = BigEndian(bytes + at);
        const std::string kind(file, at + 4, 4);
        if (at + 12 + length > file.size()) throw std::runtime_error("a PNG cut short");
        const unsigned char* data = bytes + at + 8;
        if (kind == "IHDR") {
            shot.Width = int(BigEndian(data));
            shot.Height = int(BigEndian(data + 4));
            const int depth = data[8], colour = data[9], interlace = data[12];
            if (depth != 8 || (colour != 2 && colour != 6) || interlace != 0)
                throw std::runtime_error("a PNG of another kind than 8-bit RGB or RGBA");
            channels = colour == 6 ? 4 : 3;
        } else if (kind == "IDAT") {
            // The IDAT chunks are pieces of a single zlib stream, cut at arbitrary places, so they
            // are joined before inflating.
            compressed.append(reinterpret_cast<const char*>(data), length);
        } else if (kind == "IEND") {
            break;
        }
        at += 12 + length;
    }
    if (channels == 0) throw std::runtime_error("a PNG without a header");

    // Each row: its filter's number, then its bytes as filtered.
    const std::size_t stride = std::size_t(shot.Width) * channels;
    // One byte more for each row holds its filter number: 10 RGB pixels make a stride of 30 and 31
    // raw bytes.
    std::vector<unsigned char> raw((stride + 1) * shot.Height);
    uLongf size = raw.size();
    if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()),
                   compressed.size()) != Z_OK ||
        size != raw.size())
        throw std::runtime_error("a PNG whose pixels do not inflate");
    // The row above the first counts as zeros, as does anything left of the first pixel.
    std::vector<unsigned char> previous(stride, 0), row(stride);
    shot.Pixels.resize(std::size_t(shot.Width) * shot.Height);
    for (int y = 0; y < shot.Height; ++y) {
        const unsigned char* in = raw.data() + y * (stride + 1);
        const int filter = in[0];
        ++in;
        for (std::size_t i = 0; i < stride; ++i) {
            // Left means the same channel of the pixel before, so it lies 3 or 4 bytes back, not
            // one.
            const int left = i >= std::size_t(channels) ? row[i - channels] : 0;
            const int up = previous[i];
            const int upLeft = i >= std::size_t(channels) ? previous[i - channels] : 0;
            int predicted = 0;
            switch (filter) {
                case 0:
                    predicted = 0;
                    break;
                case 1:
                    predicted = left;
                    break;
                case 2:
                    predicted = up;
                    break;
                case 3:
                    predicted = (left + up) / 2;
                    break;
                case 4:
                    predicted = Paeth(left, up, upLeft);
                    break;
                default:
                    throw std::runtime_error("a PNG row with an unknown filter");
            }
            // The sum wraps modulo 256, as the filters require: 250 + 10 is stored as 4.
            row[i] = static_cast<unsigned char>(in[i] + predicted);
        }
        for (int x = 0; x < shot.Width; ++x) {
            const unsigned char* p = row.data() + std::size_t(x) * channels;
            shot.Pixels[std::size_t(y) * shot.Width + x] =
                std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        }
        // The decoded row becomes the one above for the next pass; the old buffer is overwritten
        // in full.
        previous.swap(row);
    }
    return shot;
}
