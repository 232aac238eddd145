#pragma once
// The output side of the picture generators: PNG files below one root folder
// and transparent canvases to draw them on. A failed write ends the program,
// so a half-written set of pictures never gets committed.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace OvArtOutput {

// The folder every picture is written below; set once from the command line.
inline QString &root()
{
    static QString folder;
    return folder;
}

// Takes the root folder from the first argument; false, after the usage
// line naming the folder, without one.
inline bool takeRoot(int argc, char **argv, const char *folder)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <%s>\n", argv[0], folder);
        return false;
    }
    root() = QString::fromLocal8Bit(argv[1]);
    return true;
}

inline void save(const QImage &image, const QString &relative)
{
    const QString path = root() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

inline QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A button strip of four frames (disabled, normal, hovered, pressed), each
// filled with its background and then drawn by `glyph` in its colour.
template <class Glyph>
QImage fourStateStrip(int w, int h, const QColor (&backgrounds)[4], const QColor (&glyphColours)[4], const Glyph &glyph)
{
    QImage image = blank(4 * w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        const QRectF frame(i * w, 0, w, h);
        p.fillRect(frame, backgrounds[i]);
        p.save();
        glyph(p, frame, glyphColours[i]);
        p.restore();
    }
    return image;
}

} // namespace OvArtOutput
