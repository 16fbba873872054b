// SPDX-License-Identifier: MIT
#include "shell/ButtonKeys.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

// Watches a button's events and turns a plain press of either Enter key into a click, letting all
// others through.
class TEnterPresses : public QObject {
public:
    // The button is also the parent, so it deletes the filter with itself.
    explicit TEnterPresses(QPushButton& button) : QObject(&button), button_(button) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // With a modifier it is another key, for whoever wants it.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        button_.click();
        return true;
    }

private:
    QPushButton& button_;
};

}  // namespace

void PressOnEnter(QPushButton& button) {
    // After a second call the newer filter runs first and consumes the key, so one press still
    // clicks once.
    button.installEventFilter(new TEnterPresses(button));
}
