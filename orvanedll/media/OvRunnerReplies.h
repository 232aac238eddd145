#pragma once
// The texts runners answer with when they are up, checked before anything is
// sized from them: a runner is another process and is not trusted.
#include <QSize>
#include <QString>

namespace OvRunnerReplies {

// The web page runner's "<width>X<height>X<window id>": three decimal
// numbers, a page of 1 x 1 up to 7680 x 4320.
bool parseBrowserReady(const QString &text, QSize *pageSize);

// The slide-show capture's "<pages>X<width>X<height>X<value>X<marker>": five
// decimal numbers, at least one page, a frame of 1 x 1 up to 3840 x 2160.
struct CaptureReply
{
    static constexpr qint32 maxWidth = 3840;
    static constexpr qint32 maxHeight = 2160;
    static constexpr qint32 noMemoryMarker = 16;

    qint32 pageCount = 0;
    QSize frameSize;
    qint64 value = 0;
    qint32 marker = 0;

    bool usesMemory() const { return marker != noMemoryMarker; }
};
bool parseCaptureReply(const QString &text, CaptureReply *reply);

} // namespace OvRunnerReplies
