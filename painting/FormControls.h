// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "painting/BrushKinds.h"
#include "painting/FormLayout.h"

// Every control of the window, once: where it sits, its tab position and its words. The
// buttons that make brushes come from BrushKinds; the rest are here. The window builds its
// controls from this list, and what lists the window's controls (the test support, the
// benchmarks' plain window) reads them here.
namespace FormControls {

inline constexpr TControl OwnControls[] = {
    {"Image2", TControlType::Image, FormLayout::Image2, NoTabStop, nullptr, "Образец кисти",
     "Форма и цвет кисти, которой рисуете"},
    {"Label1", TControlType::Label, FormLayout::Label1, NoTabStop, "Размер точки", nullptr, nullptr,
     "TrackBar2"},
    {"Label2", TControlType::Label, FormLayout::Label2, NoTabStop, "Прозрачность", nullptr, nullptr,
     "TrackBar1"},
    {"Image1", TControlType::Image, FormLayout::Image1, 6, nullptr, "Холст",
     "Рисуйте, ведя указатель с нажатой кнопкой мыши. Ctrl+Z — отменить, Ctrl+Shift+Z или "
     "Ctrl+Y — вернуть, Ctrl+C — копировать рисунок"},
    {"TrackBar1", TControlType::TrackBar, FormLayout::TrackBar1, 0, nullptr, nullptr,
     "Насколько плотно ложится цвет: от 0 — совсем не ложится, до 10 — закрывает холст "
     "полностью"},
    {"ColorBox1", TControlType::ColorBox, FormLayout::ColorBox1, 1, nullptr, "Цвет",
     "Цвет, которым рисует кисть"},
    {"Button1", TControlType::Button, FormLayout::Button1, 2, "Очистить", nullptr,
     "Закрашивает весь холст белым"},
    {"TrackBar2", TControlType::TrackBar, FormLayout::TrackBar2, 4, nullptr, nullptr,
     "Размер круглой кисти от 0 до 10; кисть создаётся заново при каждом изменении"},
};

// The window's own controls, then the buttons of the brush kinds.
inline constexpr auto Controls = [] {
    std::array<TControl, std::size(OwnControls) + std::size(BrushKinds)> all{};
    std::size_t next = 0;
    for (const TControl& control : OwnControls) all[next++] = control;
    for (const TBrushKindRow& kind : BrushKinds) all[next++] = kind.Button;
    return all;
}();

// The control of that name. A name that no control has ends the program, and does not compile
// in a constant expression.
constexpr const TControl& Named(std::string_view name) {
    for (const TControl& control : Controls) {
        if (std::string_view(control.Name) == name) return control;
    }
    std::abort();
}

}  // namespace FormControls
