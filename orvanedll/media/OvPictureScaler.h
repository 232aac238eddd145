#pragma once
// Bicubic resampling of a whole picture, for copies that stand in for large
// pictures on the output. Qt's smooth scale averages boxes of source pixels,
// which softens edges a copy is played for; this resamples with a bicubic
// kernel, channel by channel (alpha included, not premultiplied).
#include <QImage>
#include <QSize>

class OvPictureScaler
{
public:
    // The picture at `size`, as ARGB32 (alpha kept) or RGB32; a null image
    // when the picture or the size is empty or the scaler cannot be made.
    static QImage bicubic(const QImage &picture, const QSize &size, bool keepAlpha);
};
