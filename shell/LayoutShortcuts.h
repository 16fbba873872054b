// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

// Makes the window's shortcuts work on keyboard layouts with no Latin letters (Russian alone,
// say), where the toolkit, which matches shortcuts by the letter a key gives, finds none: a key
// pressed with Ctrl that gives no Latin letter counts as the Latin letter printed on it, and
// triggers the window's action with that shortcut. Layouts that give Latin letters elsewhere
// (French AZERTY) keep their letters: Ctrl+Z is the key marked Z.
class TLayoutShortcuts : public QObject {
public:
    // Watches the key presses of `window` and its controls; lives as the window's child.
    explicit TLayoutShortcuts(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
};
