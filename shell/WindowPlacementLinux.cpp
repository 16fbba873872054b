// SPDX-License-Identifier: MIT
// The outer frame on X11, where the window manager announces its decoration once it frames the
// window.
#include "shell/WindowPlacement.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// The frame extents an X11 window manager announces on a client window (_NET_FRAME_EXTENTS),
// read as it sets them: Qt's own frame margins are a guess until then, and a wrong one while
// the window manager is still building its frame.
class TFrameExtents {
public:
    TFrameExtents() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !(x_ = x11->connection())) return;
        const char name[] = "_NET_FRAME_EXTENTS";
        if (auto* reply = xcb_intern_atom_reply(x_, xcb_intern_atom(x_, 0, std::strlen(name), name),
                                                nullptr)) {
            atom_ = reply->atom;
            std::free(reply);
        }
    }

    // Whether an X event is a change of the extents of `window`.
    bool Changed(const void* message, WId window) const {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (atom_ == XCB_ATOM_NONE || (event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        return change->window == window && change->atom == atom_;
    }

    // The extents as set now, or nothing when there are none.
    std::optional<QMargins> Of(WId window) const {
        std::optional<QMargins> margins;
        if (atom_ == XCB_ATOM_NONE) return margins;
        auto* reply = xcb_get_property_reply(
            x_, xcb_get_property(x_, 0, xcb_window_t(window), atom_, XCB_ATOM_CARDINAL, 0, 4),
            nullptr);
        if (reply && xcb_get_property_value_length(reply) == 16) {
            const auto* extents = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            // In the order left, right, top, bottom.
            margins = QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
        }
        std::free(reply);
        return margins;
    }

private:
    xcb_connection_t* x_ = nullptr;
    xcb_atom_t atom_ = XCB_ATOM_NONE;
};

// Places the window on its first show with the decoration known then, and once more when the
// window manager announces its frame; after that the window's size and place are the user's.
class TOuterFrame : public QObject, public QAbstractNativeEventFilter {
public:
    TOuterFrame(QWidget& window, QRect frame) : QObject(&window), window_(window), frame_(frame) {
        // Until shown, the window has no screen or decoration: ask for the frame as it stands.
        window.move(frame.topLeft());
        window.resize(frame.size());
        window.installEventFilter(this);
        qGuiApp->installNativeEventFilter(this);
    }
    ~TOuterFrame() override { qGuiApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (shown_ && type == "xcb_generic_event_t" && extents_.Changed(message, window_.winId())) {
            if (const std::optional<QMargins> decoration = extents_.Of(window_.winId()))
                Place(*decoration);
            // The frame it announces first is the one it gives the window.
            deleteLater();
        }
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            const QWindow* handle = window_.windowHandle();
            Place(extents_.Of(window_.winId())
                      .value_or(handle ? handle->frameMargins() : QMargins()));
        }
        return false;
    }

private:
    void Place(QMargins decoration) {
        const QRect outer = PlaceOnto(frame_, window_.screen()->availableGeometry());
        const QRect client = outer.marginsRemoved(decoration);
        // In the window's own figures: Qt's idea of the frame may lag behind the platform's.
        if (client != window_.geometry()) window_.setGeometry(client);
    }

    QWidget& window_;
    const QRect frame_;
    const TFrameExtents extents_;
    bool shown_ = false;
};

}  // namespace

void KeepOuterFrame(QWidget& window, QRect frame) {
    new TOuterFrame(window, frame);
}
