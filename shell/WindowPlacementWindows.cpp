// SPDX-License-Identifier: MIT
// The outer frame on Windows, where the window's decoration is known as soon as it is created.
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "shell/WindowPlacement.h"

namespace {

// Places the window on its first show, with the frame margins Windows gives it; after that the
// window's size and place are the user's.
class TOuterFrame : public QObject {
public:
    TOuterFrame(QWidget& window, QRect frame) : QObject(&window), window_(window), frame_(frame) {
        window.move(frame.topLeft());
        window.resize(frame.size());
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) {
            const QWindow* handle = window_.windowHandle();
            const QMargins decoration = handle ? handle->frameMargins() : QMargins();
            const QRect outer = PlaceOnto(frame_, window_.screen()->availableGeometry());
            const QRect client = outer.marginsRemoved(decoration);
            if (client != window_.geometry()) window_.setGeometry(client);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
    const QRect frame_;
};

}  // namespace

void KeepOuterFrame(QWidget& window, QRect frame) {
    new TOuterFrame(window, frame);
}
