// SPDX-License-Identifier: MIT
#include "shell/WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

QRect PlaceOnto(QRect wanted, QRect available) {
    const QSize size = wanted.size().boundedTo(available.size());
    const int x = std::clamp(wanted.x(), available.left(), available.right() + 1 - size.width());
    const int y = std::clamp(wanted.y(), available.top(), available.bottom() + 1 - size.height());
    return {QPoint(x, y), size};
}

namespace {

// Watches the window from its first show until the window manager's decoration is known and
// the frame corrected for it, or until someone else resizes the window.
class TOuterFrame : public QObject {
public:
    TOuterFrame(QWidget& window, QRect frame) : QObject(&window), window_(window), frame_(frame) {
        // Until shown, the window has no screen or decoration: ask for the frame as it stands.
        window.move(frame.topLeft());
        window.resize(frame.size());
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return false;
        switch (event->type()) {
            case QEvent::Show:
                if (!shown_) {
                    shown_ = true;
                    Place();
                }
                break;
            case QEvent::Resize:
            case QEvent::Move:
            case QEvent::Paint:
                if (shown_) Follow(event->type());
                break;
            default:
                break;
        }
        return false;
    }

private:
    // The decoration as the platform knows it now; it reads the window manager's figures afresh
    // whenever they change.
    QMargins Decoration() const {
        const QWindow* handle = window_.windowHandle();
        return handle ? handle->frameMargins() : QMargins();
    }

    void Place() {
        decoration_ = Decoration();
        const QRect available = window_.screen()->availableGeometry();
        const QRect outer = PlaceOnto(frame_, available);
        const QRect client = outer.marginsRemoved(decoration_);
        client_ = client.size();
        // In the window's own figures: Qt's idea of the frame may lag behind the platform's.
        if (client != window_.geometry()) window_.setGeometry(client);
    }

    void Follow(QEvent::Type type) {
        const QMargins decoration = Decoration();
        if (decoration != decoration_) {
            Place();
            // The window manager has framed the window: its size and place are the user's now.
            if (!decoration.isNull()) deleteLater();
        } else if (type == QEvent::Resize && window_.size() != client_) {
            deleteLater();
        }
    }

    QWidget& window_;
    const QRect frame_;
    QMargins decoration_;
    QSize client_;
    bool shown_ = false;
};

}  // namespace

void KeepOuterFrame(QWidget& window, QRect frame) {
    new TOuterFrame(window, frame);
}
