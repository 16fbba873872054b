// SPDX-License-Identifier: MIT
// The clipboard on Windows, in the two forms Windows programs paste: a device-independent
// bitmap (CF_DIB, from which Windows makes CF_BITMAP and CF_DIBV5 for those who ask) and PNG
// (the registered format "PNG", which paint programs, office suites and browsers take). Qt's
// own conversion of an image gives the bitmap only, with the rest under MIME names
// ("image/png") that no Windows program asks for; so both are put here with the clipboard's
// own calls, rendered at once.
#include <windows.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QWindow>
#include <cstring>

#include "shell/ClipboardImage.h"

namespace {

// Movable global memory holding `size` bytes written by `fill`, as SetClipboardData takes it.
template <class Fill>
HGLOBAL GlobalBlock(std::size_t size, Fill fill) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) return nullptr;
    fill(static_cast<unsigned char*>(GlobalLock(block)));
    GlobalUnlock(block);
    return block;
}

// A 32-bit bottom-up bitmap of the image, without alpha (BI_RGB).
HGLOBAL Dib(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const std::size_t row = std::size_t(rgb.width()) * 4;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = rgb.width();
    header.biHeight = rgb.height();
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = DWORD(row * rgb.height());
    return GlobalBlock(sizeof header + header.biSizeImage, [&](unsigned char* bytes) {
        std::memcpy(bytes, &header, sizeof header);
        // Format_RGB32 is the bitmap's blue, green, red, unused byte order on this processor.
        for (int y = 0; y < rgb.height(); ++y)
            std::memcpy(bytes + sizeof header + row * (rgb.height() - 1 - y), rgb.constScanLine(y),
                        row);
    });
}

HGLOBAL Png(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return nullptr;
    return GlobalBlock(std::size_t(png.size()), [&](unsigned char* bytes) {
        std::memcpy(bytes, png.constData(), png.size());
    });
}

// Opens the clipboard for `owner`. Another program may hold it a moment, as clipboard managers
// and programs that read it right after a copy do: tried again for a short while, half a
// second in steps of 20 ms, before giving up.
bool OpenClipboardSoon(HWND owner) {
    for (int attempt = 0; attempt < 25; ++attempt) {
        if (OpenClipboard(owner)) return true;
        Sleep(20);
    }
    return false;
}

}  // namespace

void PutImageOnClipboard(const QImage& image) {
    // Qt's platforms without Windows' clipboard (offscreen, where the window tests run) keep
    // one of their own in the process.
    if (QGuiApplication::platformName() != QLatin1String("windows")) {
        QGuiApplication::clipboard()->setImage(image);
        return;
    }
    // The clipboard's owner must be a window: the one with the keyboard focus, which took the key.
    QWindow* window = QGuiApplication::focusWindow();
    if (!window && !QGuiApplication::topLevelWindows().isEmpty())
        window = QGuiApplication::topLevelWindows().first();
    // Every form made before the clipboard is opened, and the clipboard held only to set them:
    // a program that reads it right after the key finds both forms or the old content, never
    // the bitmap alone while the PNG is still being encoded.
    HGLOBAL dib = Dib(image);
    HGLOBAL png = Png(image);
    if (!window || !OpenClipboardSoon(reinterpret_cast<HWND>(window->winId()))) {
        if (dib) GlobalFree(dib);
        if (png) GlobalFree(png);
        // Not silently nothing: the warning sound, which tells that the copy did not happen.
        MessageBeep(MB_ICONWARNING);
        return;
    }
    EmptyClipboard();
    if (dib && !SetClipboardData(CF_DIB, dib)) GlobalFree(dib);
    if (png && !SetClipboardData(RegisterClipboardFormatW(L"PNG"), png)) GlobalFree(png);
    CloseClipboard();
}
