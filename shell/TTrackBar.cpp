// SPDX-License-Identifier: MIT
#include "shell/TTrackBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QProxyStyle>

namespace {

// Whatever the desktop's style prefers, a left click in the channel pages towards the
// pointer instead of jumping to it.
class PagingClickStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // No button jumps to the pointer; the hint below gives the left one to paging instead.
        if (hint == SH_Slider_AbsoluteSetButtons) return Qt::NoButton;
        if (hint == SH_Slider_PageSetButtons) return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

bool IsNavigationKey(int key) {
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
    }
}

}  // namespace

TTrackBar::TTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    auto* pagingStyle = new PagingClickStyle;
    // setStyle() does not take ownership, so the slider is made the parent and deletes the style
    // with itself.
    pagingStyle->setParent(this);
    setStyle(pagingStyle);
    setRange(0, 10);
    setSingleStep(1);
    setPageStep(2);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    setFocusPolicy(Qt::StrongFocus);
    // Signal to signal: the new value is dropped, and listeners read value() themselves.
    connect(this, &QSlider::valueChanged, this, &TTrackBar::Change);
}

void TTrackBar::mousePressEvent(QMouseEvent* event) {
    QSlider::mousePressEvent(event);
    // Each press overwrites the flag, so it tells whether the latest one was the left button.
    pressed_ = event->button() == Qt::LeftButton;
}

void TTrackBar::mouseReleaseEvent(QMouseEvent* event) {
    QSlider::mouseReleaseEvent(event);
    if (pressed_ && event->button() == Qt::LeftButton) {
        pressed_ = false;
        // Comes after the base class has handled the release, so listeners see the final value. A
        // short channel click from 5 to 7 raises Change twice: once for the move, once here.
        emit Change();
    }
}

void TTrackBar::keyReleaseEvent(QKeyEvent* event) {
    QSlider::keyReleaseEvent(event);
    // A held key also sends auto-repeat releases; skipping them leaves one closing Change when the
    // key really goes up. Home pressed at 0 moves nothing but still raises it.
    if (!event->isAutoRepeat() && IsNavigationKey(event->key())) emit Change();
}
