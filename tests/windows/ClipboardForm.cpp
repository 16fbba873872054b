// SPDX-License-Identifier: MIT
// Reads one form of the Windows clipboard as a Windows program pastes it and writes it to a
// file: "PNG" (the registered format of that name) as it is, "DIB" (CF_DIB) as a .bmp file.
// Fails when the clipboard does not hold that form. With HOLD, holds the clipboard open for MS
// milliseconds as another program may, having made FILE once it holds it.
//
// Usage: kraska_clipboard_form PNG|DIB FILE
//        kraska_clipboard_form HOLD MS FILE
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

int main(int argc, char* argv[]) {
    if (argc == 4 && std::strcmp(argv[1], "HOLD") == 0) {
        while (!OpenClipboard(nullptr)) Sleep(10);
        std::ofstream(argv[3]) << "held\n";
        Sleep(DWORD(std::atoi(argv[2])));
        CloseClipboard();
        return 0;
    }
    if (argc != 3 || (std::strcmp(argv[1], "PNG") != 0 && std::strcmp(argv[1], "DIB") != 0)) {
        std::fprintf(stderr, "usage: %s PNG|DIB FILE\n", argv[0]);
        return 2;
    }
    const bool dib = std::strcmp(argv[1], "DIB") == 0;
    const UINT format = dib ? CF_DIB : RegisterClipboardFormatA("PNG");
    if (!OpenClipboard(nullptr)) {
        std::fprintf(stderr, "cannot open the clipboard\n");
        return 1;
    }
    HANDLE handle = GetClipboardData(format);
    const void* bytes = handle ? GlobalLock(handle) : nullptr;
    if (!bytes) {
        std::fprintf(stderr, "the clipboard holds no %s, only:", argv[1]);
        for (UINT other = EnumClipboardFormats(0); other != 0;
             other = EnumClipboardFormats(other)) {
            char name[256];
            if (GetClipboardFormatNameA(other, name, sizeof name) > 0)
                std::fprintf(stderr, " \"%s\"", name);
            else
                std::fprintf(stderr, " %u", other);
        }
        std::fprintf(stderr, "\n");
        CloseClipboard();
        return 1;
    }
    const SIZE_T size = GlobalSize(handle);
    std::ofstream out(argv[2], std::ios::binary);
    if (dib) {
        // A .bmp file is the DIB behind a file header that says where the pixels start.
        const auto* info = static_cast<const BITMAPINFOHEADER*>(bytes);
        DWORD colours = info->biClrUsed;
        if (colours == 0 && info->biBitCount <= 8) colours = 1u << info->biBitCount;
        DWORD masks = info->biCompression == BI_BITFIELDS ? 3 * sizeof(DWORD) : 0;
        BITMAPFILEHEADER file{};
        file.bfType = 0x4D42;  // "BM"
        file.bfSize = DWORD(sizeof file + size);
        file.bfOffBits = DWORD(sizeof file + info->biSize + masks + colours * sizeof(RGBQUAD));
        out.write(reinterpret_cast<const char*>(&file), sizeof file);
    }
    out.write(static_cast<const char*>(bytes), std::streamsize(size));
    GlobalUnlock(handle);
    CloseClipboard();
    return out ? 0 : 1;
}
