// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <cstdint>
#include <optional>

#include "shell/PhysicalKeys.h"

class QKeyEvent;
class QWidget;

// Makes the window's shortcuts go by letter on every keyboard layout: a key pressed with Ctrl
// stands for the Latin letter it gives without Shift in the active group, else in another group
// of the layout; only where it gives none in any group, and no key of the layout gives the letter
// printed on it, does it stand for that letter by its place (Russian alone, Greek, Hebrew). Shift
// and the other modifiers count as pressed, so Ctrl+Shift+Z is the key marked Z with Shift on
// every layout. Layouts that give Latin letters elsewhere (French AZERTY, Dvorak) keep their
// letters, and their keys at the US layout's Z, Y and C places stand for nothing of the kind.
//
// Where the platform does not tell the layout's letters, the toolkit's own matching stands, and a
// key that gives no Latin letter stands for the letter printed on it.
class TLayoutShortcuts : public QObject {
public:
    // Watches the key presses of `window` and its controls; lives as the window's child.
    explicit TLayoutShortcuts(QWidget& window);

    // The letter (Qt::Key_A .. Qt::Key_Z) a Ctrl key stands for, by the rules above, given what
    // the layout gives and the letter printed at the key's place (0 for none); 0 for none.
    static int LetterFor(const TLayoutLetters& layout, int placeLetter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Trigger(const QKeyEvent& key, int letter);

    QWidget& window_;
    // The letter the last key asked about stood for, by its scan code: the toolkit asks first
    // whether a control takes the key, then hands it over, and the layout is read once.
    std::optional<std::pair<std::uint32_t, int>> asked_;
};
