#pragma once
// The bytes a page object hands on as its drawing ("EnhMetaFileBits"): any
// picture file Qt reads (PNG from scripts), or the back end's own raw form,
// a small header and premultiplied ARGB rows, which costs no encoding.
#include <QByteArray>
#include <QImage>

class OvPageDrawing
{
public:
    // The largest side a drawing may claim; bigger headers are refused.
    static constexpr int maxSide = 16384;

    static QByteArray toBytes(const QImage &image);
    // A null picture for empty or damaged bytes.
    static QImage fromBytes(const QByteArray &bytes);
};
