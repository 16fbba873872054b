// SPDX-License-Identifier: MIT
// On X11 the canvas is a window of its own that the program paints. A repaint of a few thousand
// pixels, as a pointer move makes, goes inside a PutImage request: the server has its own copy
// at once, so the next repaint never waits for it. A large one (a clear, an undo, an uncovered
// window) goes through a shared memory segment of the program's, which the server reads in
// place; only before writing into that segment again does the program wait for the server to
// have read it, and by then it long has. Elsewhere (Wayland) Qt paints the canvas.
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>

#include "shell/CanvasPresenter.h"

namespace {

// Repaints of at least this many bytes of the screen's pixels go through shared memory: below
// it, copying them through the socket costs less than the server's reading of the segment.
constexpr std::size_t SharedFromBytes = 128 * 1024;
constexpr std::size_t PutImageHeaderBytes = 24;

template <class Reply>
struct TFreed {
    void operator()(Reply* reply) const { std::free(reply); }
};
template <class Reply>
std::unique_ptr<Reply, TFreed<Reply>> Owned(Reply* reply) {
    return std::unique_ptr<Reply, TFreed<Reply>>(reply);
}

std::uint32_t ByteSwapped(std::uint32_t word) {
    return word >> 24 | (word >> 8 & 0xFF00) | (word << 8 & 0xFF0000) | word << 24;
}

// One raster row's pixels, each `scale` times over, in the byte order the server reads: the
// common cases (the server's byte order, a ratio of 1 or 2) in loops of their own, which the
// compiler turns into plain copies.
void WriteRow(const std::uint32_t* from, int count, int scale, bool swapBytes, std::uint32_t* to) {
    if (!swapBytes && scale == 1) {
        std::copy(from, from + count, to);
    } else if (!swapBytes && scale == 2) {
        for (int x = 0; x < count; ++x) to[2 * x] = to[2 * x + 1] = from[x];
    } else {
        for (int x = 0; x < count; ++x) {
            const std::uint32_t pixel = swapBytes ? ByteSwapped(from[x]) : from[x];
            for (int i = 0; i < scale; ++i) *to++ = pixel;
        }
    }
}

// The device pixels of `rect` (raster pixels) of the raster, each raster pixel a scale x scale
// block, as rows of `stride` words from `out`.
void WriteDevicePixels(const TRaster& raster, const QRect& rect, int scale, bool swapBytes,
                       std::uint32_t* out, std::size_t stride) {
    const std::size_t width = std::size_t(rect.width()) * scale;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        std::uint32_t* row = out + std::size_t(y - rect.top()) * scale * stride;
        WriteRow(raster.Bits() + std::size_t(y) * raster.Width() + rect.left(), rect.width(), scale,
                 swapBytes, row);
        for (int i = 1; i < scale; ++i) std::copy(row, row + width, row + i * stride);
    }
}

class TX11CanvasPresenter final : public TCanvasPresenter {
public:
    TX11CanvasPresenter(QWidget& control, xcb_connection_t* connection)
        : control_(control), connection_(connection) {}

    ~TX11CanvasPresenter() override {
        DropSegment();
        if (gc_) xcb_free_gc(connection_, gc_);
        xcb_flush(connection_);
    }

    bool Present(const TRaster& raster, const QRegion& area) override {
        const qreal ratio = control_.devicePixelRatioF();
        const int scale = int(ratio);
        if (scale < 1 || scale != ratio) return false;
        if (control_.width() != raster.Width() || control_.height() != raster.Height())
            return false;
        if (!ReadyFor(xcb_window_t(control_.winId()))) return false;
        const QRect bounds(0, 0, raster.Width(), raster.Height());
        for (const QRect& rect : area) {
            const QRect part = rect.intersected(bounds);
            if (part.isEmpty()) continue;
            const std::size_t bytes = std::size_t(part.width()) * part.height() * scale * scale * 4;
            if (bytes < SharedFromBytes || !PutShared(raster, part, scale))
                PutInline(raster, part, scale);
        }
        xcb_flush(connection_);
        return true;
    }

private:
    // Whether the window's pixels are 32-bit words of 8-bit red, green and blue, as the raster's
    // are, and a graphics context for it; asked of the server once per window.
    bool ReadyFor(xcb_window_t window) {
        if (window == window_) return usable_;
        window_ = window;
        usable_ = false;
        if (gc_) xcb_free_gc(connection_, gc_);
        gc_ = 0;
        const auto geometry = Owned(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        const auto attributes = Owned(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        if (!geometry || !attributes || geometry->depth != 24) return false;
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        bool wordPixels = false;
        for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem;
             xcb_format_next(&format)) {
            if (format.data->depth == 24)
                wordPixels = format.data->bits_per_pixel == 32 && format.data->scanline_pad == 32;
        }
        if (!wordPixels || !IsRgbVisual(setup, attributes->visual)) return false;
        // Keys go on to the window's top level, which knows the control that has the focus: X
        // sends them to the window under the pointer when it lies inside the focused one.
        const uint32_t keysToParent =
            attributes->your_event_mask &
            ~uint32_t(XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE);
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &keysToParent);
        swapBytes_ = (setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST) !=
                     (std::endian::native == std::endian::big);
        // The request's data in bytes, with BIG-REQUESTS where the server has it.
        maxRequestBytes_ = std::size_t(xcb_get_maximum_request_length(connection_)) * 4;
        gc_ = xcb_generate_id(connection_);
        const uint32_t noExposures = 0;
        xcb_create_gc(connection_, gc_, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        usable_ = true;
        return true;
    }

    static bool IsRgbVisual(const xcb_setup_t* setup, xcb_visualid_t visual) {
        for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
            for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem;
                 xcb_depth_next(&depth)) {
                for (auto type = xcb_depth_visuals_iterator(depth.data); type.rem;
                     xcb_visualtype_next(&type)) {
                    if (type.data->visual_id != visual) continue;
                    return type.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                           type.data->red_mask == 0xFF0000 && type.data->green_mask == 0xFF00 &&
                           type.data->blue_mask == 0xFF;
                }
            }
        }
        return false;
    }

    void PutInline(const TRaster& raster, const QRect& part, int scale) {
        const int width = part.width() * scale;
        const std::size_t rowBytes = std::size_t(width) * 4;
        const int rowsPerRequest =
            int(std::max<std::size_t>(1, (maxRequestBytes_ - PutImageHeaderBytes) / rowBytes));
        // Whole raster rows, so that each request holds complete blocks of device rows.
        const int rasterRowsPerRequest = std::max(1, rowsPerRequest / scale);
        for (int top = part.top(); top <= part.bottom(); top += rasterRowsPerRequest) {
            const QRect band(part.left(), top, part.width(),
                             std::min(rasterRowsPerRequest, part.bottom() + 1 - top));
            buffer_.resize(std::size_t(width) * band.height() * scale);
            WriteDevicePixels(raster, band, scale, swapBytes_, buffer_.data(), width);
            xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, uint16_t(width),
                          uint16_t(band.height() * scale), int16_t(band.left() * scale),
                          int16_t(band.top() * scale), 0, 24, uint32_t(buffer_.size() * 4),
                          reinterpret_cast<const uint8_t*>(buffer_.data()));
        }
    }

    // False when the server cannot share memory with the program.
    bool PutShared(const TRaster& raster, const QRect& part, int scale) {
        const int width = raster.Width() * scale, height = raster.Height() * scale;
        if (!SegmentFor(std::size_t(width) * height * 4)) return false;
        // The server may still be reading what the segment held for the last repaint.
        if (readPending_) {
            std::free(xcb_get_input_focus_reply(connection_, read_, nullptr));
            readPending_ = false;
        }
        auto* pixels = static_cast<std::uint32_t*>(segmentAddress_);
        WriteDevicePixels(raster, part, scale, swapBytes_,
                          pixels + std::size_t(part.top()) * scale * width + part.left() * scale,
                          width);
        xcb_shm_put_image(connection_, window_, gc_, uint16_t(width), uint16_t(height),
                          uint16_t(part.left() * scale), uint16_t(part.top() * scale),
                          uint16_t(part.width() * scale), uint16_t(part.height() * scale),
                          int16_t(part.left() * scale), int16_t(part.top() * scale), 24,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0);
        read_ = xcb_get_input_focus(connection_);
        readPending_ = true;
        return true;
    }

    bool SegmentFor(std::size_t bytes) {
        if (noSharing_) return false;
        if (segmentAddress_ && segmentBytes_ == bytes) return true;
        DropSegment();
        const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection_, &xcb_shm_id);
        const int id = shm && shm->present ? shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600) : -1;
        void* address = id == -1 ? nullptr : shmat(id, nullptr, 0);
        if (address == reinterpret_cast<void*>(-1)) address = nullptr;
        bool attached = false;
        if (address) {
            segment_ = xcb_generate_id(connection_);
            attached = !Owned(xcb_request_check(
                connection_, xcb_shm_attach_checked(connection_, segment_, uint32_t(id), 0)));
        }
        // Gone as soon as both sides have let go of it, however the program ends.
        if (id != -1) shmctl(id, IPC_RMID, nullptr);
        if (!attached) {
            if (address) shmdt(address);
            noSharing_ = true;
            return false;
        }
        segmentAddress_ = address;
        segmentBytes_ = bytes;
        return true;
    }

    void DropSegment() {
        if (!segmentAddress_) return;
        if (readPending_) std::free(xcb_get_input_focus_reply(connection_, read_, nullptr));
        readPending_ = false;
        xcb_shm_detach(connection_, segment_);
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        shmdt(segmentAddress_);
        segmentAddress_ = nullptr;
        segmentBytes_ = 0;
    }

    QWidget& control_;
    xcb_connection_t* connection_;
    xcb_window_t window_ = 0;
    bool usable_ = false;
    xcb_gcontext_t gc_ = 0;
    bool swapBytes_ = false;
    std::size_t maxRequestBytes_ = 0;
    std::vector<std::uint32_t> buffer_;

    bool noSharing_ = false;
    xcb_shm_seg_t segment_ = 0;
    void* segmentAddress_ = nullptr;
    std::size_t segmentBytes_ = 0;
    xcb_get_input_focus_cookie_t read_{};
    bool readPending_ = false;
};

}  // namespace

std::unique_ptr<TCanvasPresenter> MakeCanvasPresenter(QWidget& control) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
        return nullptr;
    return std::make_unique<TX11CanvasPresenter>(control, x11->connection());
}
