// SPDX-License-Identifier: MIT
#include "shell/FocusMark.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace {

// A gap, then the line: the line stays clear of the control's edge, whatever colour that has.
constexpr int Gap = 1;
constexpr int Line = 2;
// The line stands on the window's fixed background, so it keeps a colour that reads there
// (17.5 : 1 on #EAEAEA), as the labels' text does.
constexpr QRgb LineColor = 0x000000;

// Draws on the parent as it paints itself, in the margin round the control: the parent paints
// only its background there. No control of its own, so assistive technology meets none.
class TFocusMark : public QObject {
public:
    explicit TFocusMark(QWidget& control) : QObject(&control), control_(control) {
        control.installEventFilter(this);
        control.parentWidget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        QWidget& parent = *control_.parentWidget();
        const QRect outer = control_.geometry().adjusted(-Margin, -Margin, Margin, Margin);
        if (watched == &control_ &&
            (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            parent.update(outer);
        if (watched == &parent && event->type() == QEvent::Paint && control_.hasFocus()) {
            QPainter painter(&parent);
            const QColor color{LineColor};
            painter.fillRect(outer.left(), outer.top(), outer.width(), Line, color);
            painter.fillRect(outer.left(), outer.bottom() - Line + 1, outer.width(), Line, color);
            painter.fillRect(outer.left(), outer.top(), Line, outer.height(), color);
            painter.fillRect(outer.right() - Line + 1, outer.top(), Line, outer.height(), color);
        }
        return false;
    }

private:
    static constexpr int Margin = Gap + Line;
    QWidget& control_;
};

}  // namespace

void MarkFocusAround(QWidget& control) {
    new TFocusMark(control);
}
