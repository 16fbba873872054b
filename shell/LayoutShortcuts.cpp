// SPDX-License-Identifier: MIT
#include "shell/LayoutShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Trigger compares whole key sequences, so a leftover keypad or group-switch flag would keep
// Ctrl+Z from matching. Shift stays, since it tells Ctrl+Shift+Z from Ctrl+Z.
Qt::KeyboardModifiers ShortcutModifiers(const QKeyEvent& key) {
    return key.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
}

bool IsModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_Mode_switch:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Key events go to the focused control, so a filter on the window alone would miss them;
// eventFilter narrows the application's events down to this window.
TLayoutShortcuts::TLayoutShortcuts(QWidget& window) : QObject(&window), window_(window) {
    QApplication::instance()->installEventFilter(this);
}

int TLayoutShortcuts::LetterFor(const TLayoutLetters& layout, int placeLetter) {
    for (const int letter : layout.OnKey) {
        if (letter != 0) return letter;
    }
    // Bit 0 of Anywhere is A and bit 25 is Z: with place letter Z and bit 25 set, another key
    // gives Z, so this one yields 0.
    const bool placeLetterElsewhere =
        placeLetter != 0 && (layout.Anywhere >> (placeLetter - Qt::Key_A) & 1u) != 0;
    return placeLetterElsewhere ? 0 : placeLetter;
}

// Looks only at actions added to the window itself; the first enabled match wins. False lets the
// press go on to the control.
bool TLayoutShortcuts::Trigger(const QKeyEvent& key, int letter) {
    const QKeySequence pressed(QKeyCombination(ShortcutModifiers(key), Qt::Key(letter)));
    for (QAction* action : window_.actions()) {
        if (action->isEnabled() && action->shortcuts().contains(pressed)) {
            action->trigger();
            return true;
        }
    }
    return false;
}

bool TLayoutShortcuts::eventFilter(QObject* watched, QEvent* event) {
    const bool asking = event->type() == QEvent::ShortcutOverride;
    if ((!asking && event->type() != QEvent::KeyPress) || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!(ShortcutModifiers(*key) & Qt::ControlModifier) || IsModifierKey(key->key())) return false;
    if (static_cast<QWidget*>(watched)->window() != &window_) return false;
    const std::uint32_t code = key->nativeScanCode();

    // Empty means not looked up yet, while 0 is an answer: the key stands for no letter.
    std::optional<int> letter;
    if (asked_ && asked_->first == code) letter = asked_->second;
    // The answer serves one event at most, so a later press sees a changed layout.
    asked_.reset();
    if (!letter) {
        const TLayoutLetters layout = LayoutLettersFor(code);
        if (!layout.Known) {
            // Only the keys no shortcut took come here: the toolkit matched them first.
            if (asking || (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)) return false;
            const int printed = LatinLetterAt(code);
            return printed != 0 && Trigger(*key, printed);
        }
        letter = LetterFor(layout, LatinLetterAt(code));
    }
    if (asking) asked_.emplace(code, *letter);
    if (*letter == 0) return false;
    if (asking) {
        // Taken from the toolkit's matching, which would also try the letter Shift gives with
        // Shift left out (Ctrl+Z for Ctrl+Shift+Z under Hebrew); the press follows.
        key->accept();
        return true;
    }
    return Trigger(*key, *letter);
}
