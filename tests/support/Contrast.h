// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

// How well text reads against what is behind it, as the Web Content Accessibility Guidelines
// measure it: the ratio of the lighter colour's relative luminance to the darker one's, each
// plus 0.05, from 1 (the same) to 21 (black on white). AA asks at least 4.5 for body text.
inline double RelativeLuminance(std::uint32_t rgb) {
    auto linear = [](std::uint32_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb >> 16 & 0xFF) + 0.7152 * linear(rgb >> 8 & 0xFF) +
           0.0722 * linear(rgb & 0xFF);
}

inline double ContrastRatio(std::uint32_t a, std::uint32_t b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Text as a screenshot shows it in a box: the colour behind it (the box's commonest pixel), its
// ink (the pixel that stands out most from that) and how many pixels reach 4.5 : 1.
struct TTextContrast {
    std::uint32_t Background = 0, Ink = 0;
    double Ratio = 1;
    int Readable = 0;  // pixels with at least 4.5 : 1 against the background
};

inline TTextContrast MeasureText(int left, int top, int width, int height,
                                 const std::function<std::uint32_t(int, int)>& pixel) {
    std::map<std::uint32_t, int> counts;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) ++counts[pixel(x, y)];
    TTextContrast text;
    int most = 0;
    for (const auto& [colour, count] : counts) {
        if (count > most) most = count, text.Background = colour;
    }
    text.Ink = text.Background;
    for (const auto& [colour, count] : counts) {
        const double ratio = ContrastRatio(colour, text.Background);
        if (ratio > text.Ratio) text.Ratio = ratio, text.Ink = colour;
        if (ratio >= 4.5) text.Readable += count;
    }
    return text;
}
