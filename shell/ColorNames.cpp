// SPDX-License-Identifier: MIT
#include "shell/ColorNames.h"

#include <cstring>

#include "canvas/SystemColors.h"

namespace {

// One row of the two tables below, which turn a colour's identifier into words for its spoken
// description. The identifier is the lookup key and is never shown; the words are in Russian and
// must be decoded as UTF-8 when they become a QString.
struct TColorWords {
    const char* Name;
    const char* Words;  // UTF-8
};

// The plain colours by their usual Russian names.
constexpr TColorWords PlainColors[] = {
    {"clBlack", "Чёрный"},
    {"clMaroon", "Бордовый"},
    {"clGreen", "Зелёный"},
    {"clOlive", "Оливковый"},
    {"clNavy", "Тёмно-синий"},
    {"clPurple", "Фиолетовый"},
    {"clTeal", "Сине-зелёный"},
    {"clGray", "Серый"},
    {"clSilver", "Серебристый"},
    {"clRed", "Красный"},
    {"clLime", "Ярко-зелёный"},
    {"clYellow", "Жёлтый"},
    {"clBlue", "Синий"},
    {"clFuchsia", "Фуксия"},
    {"clAqua", "Голубой"},
    {"clWhite", "Белый"},
    {"clMoneyGreen", "Серо-зелёный"},
    {"clSkyBlue", "Небесно-голубой"},
    {"clCream", "Кремовый"},
    {"clMedGray", "Средне-серый"},
};

// The system colours by the part of the desktop they colour.
constexpr TColorWords SystemParts[] = {
    {"clActiveBorder", "рамка активного окна"},
    {"clActiveCaption", "заголовок активного окна"},
    {"clAppWorkSpace", "рабочая область приложения"},
    {"clBackground", "фон рабочего стола"},
    {"clBtnFace", "поверхность кнопок"},
    {"clBtnHighlight", "светлый край кнопок"},
    {"clBtnShadow", "тень кнопок"},
    {"clBtnText", "текст кнопок"},
    {"clCaptionText", "текст заголовка активного окна"},
    {"clGradientActiveCaption", "переход цвета в заголовке активного окна"},
    {"clGradientInactiveCaption", "переход цвета в заголовке неактивного окна"},
    {"clGrayText", "недоступный текст"},
    {"clHighlight", "выделение"},
    {"clHighlightText", "выделенный текст"},
    {"clHotLight", "элемент под указателем"},
    {"clInactiveBorder", "рамка неактивного окна"},
    {"clInactiveCaption", "заголовок неактивного окна"},
    {"clInactiveCaptionText", "текст заголовка неактивного окна"},
    {"clInfoBk", "фон подсказки"},
    {"clInfoText", "текст подсказки"},
    {"clMenu", "фон меню"},
    {"clMenuBar", "строка меню"},
    {"clMenuHighlight", "выделенный пункт меню"},
    {"clMenuText", "текст меню"},
    {"clScrollBar", "полоса прокрутки"},
    {"cl3DDkShadow", "тёмная тень объёмных элементов"},
    {"cl3DLight", "светлый край объёмных элементов"},
    {"clWindow", "фон окна"},
    {"clWindowFrame", "рамка окна"},
    {"clWindowText", "текст окна"},
};

// Goes through the table in order and compares whole names, case included, so "clred" does not
// find "clRed". The name must not be null, as strcmp reads it. The table is taken by reference to
// keep its array length for the loop, which lets one function serve tables of different sizes.
const char* WordsFor(const char* name, const auto& table) {
    for (const TColorWords& entry : table)
        if (std::strcmp(entry.Name, name) == 0) return entry.Words;
    return nullptr;
}

// Expects a colour that already holds its red, green and blue; system colours have to go through
// ResolveColor first. Parts of 255, 0 and 128 give "RGB 255, 0, 128".
QString Rgb(TColor plain) {
    return QStringLiteral("RGB %1, %2, %3")
        .arg(RedOf(plain))
        .arg(GreenOf(plain))
        .arg(BlueOf(plain));
}

}  // namespace

// Plain names are tried first and their value is used as it is: clRed with the parts 255, 0, 0
// gives "Красный, RGB 255, 0, 0".
QString ColorDescription(const char* name, TColor value) {
    if (const char* words = WordsFor(name, PlainColors))
        return QString::fromUtf8(words) + QStringLiteral(", ") + Rgb(value);
    // The numbers are resolved at the time of the call, so a text kept by the caller does not
    // follow later changes of the desktop's colours.
    if (const char* part = WordsFor(name, SystemParts))
        return QStringLiteral("Цвет рабочего стола: ") + QString::fromUtf8(part) +
               QStringLiteral("; сейчас ") + Rgb(ResolveColor(value));
    // A name in neither table still gets a description, from its numbers alone. The value is
    // resolved here too, since an unlisted name may be a system colour.
    return Rgb(ResolveColor(value));
}
