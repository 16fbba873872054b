// SPDX-License-Identifier: MIT
// Writes the program's XPM icon as PNG files, at its own size or a whole multiple of it, each
// pixel of the picture becoming a square block. The theme takes the 32 x 32 bitmap from here;
// its larger sizes are drawn from the vector drawing instead.
//
// Usage: kraska_scale_icon <icon.xpm> <size> <out.png> [<size> <out.png> ...]

#include <QImage>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: %s <icon.xpm> <size> <out.png> [<size> <out.png> ...]\n",
                     argv[0]);
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    for (int i = 2; i < argc; i += 2) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size % icon.width() != 0 || size % icon.height() != 0) {
            std::fprintf(stderr, "%s: %s is no whole multiple of the icon's size\n", argv[0],
                         argv[i]);
            return 1;
        }
        const QImage scaled =
            icon.convertToFormat(QImage::Format_ARGB32)
                .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (!scaled.save(QString::fromLocal8Bit(argv[i + 1]), "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
