// SPDX-License-Identifier: MIT
#include "shell/LayoutShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "shell/PhysicalKeys.h"

TLayoutShortcuts::TLayoutShortcuts(QWidget& window) : QObject(&window), window_(window) {
    // Installed on the application, the filter sees the events of every object in the program, so
    // eventFilter has to sort out the window's own.
    QApplication::instance()->installEventFilter(this);
}

bool TLayoutShortcuts::eventFilter(QObject* watched, QEvent* event) {
    // Reached only by keys no shortcut took: the toolkit tries its own matching first.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // A leftover keypad bit would keep the sequence from equalling any shortcut.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (!(modifiers & Qt::ControlModifier)) return false;
    if (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) return false;  // a Latin letter
    if (static_cast<QWidget*>(watched)->window() != &window_) return false;
    const int letter = LatinLetterAt(key->nativeScanCode());
    if (letter == 0) return false;
    // Shift stays in, which tells Ctrl+Shift+Z from Ctrl+Z. With X11 codes, Ctrl and the key with
    // code 52 give Z, so Ctrl+Z is looked up.
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(letter)));
    for (QAction* action : window_.actions()) {
        if (action->isEnabled() && action->shortcuts().contains(pressed)) {
            // The first enabled match wins and the key press goes no further; with no match the
            // focused control still receives it.
            action->trigger();
            return true;
        }
    }
    return false;
}
