#pragma once
// Turns the text of a subtitle record into pixels. The whole text is drawn
// once per settings change into the text picture; from it the maker hands
// out either the whole picture folded into strips that fit a texture (for
// the subtitle item, from the player core's thread), or output frames with
// the text standing or scrolling inside the output area (for the settings
// preview, on the main thread).
#include "media/PixelFrame.h"
#include "media/st_SubtitleMediaStru.h"

#include <QImage>
#include <QObject>
#include <QReadWriteLock>
#include <QRect>

#include <functional>
#include <vector>

class OvTextImageMaker : public QObject
{
    Q_OBJECT
public:
    using TextRenderer = std::function<QImage(const QString &text, const QRect &rectangle)>;

    // A text picture or output area above this many pixels (128 MiB) is
    // refused and reported rather than allocated.
    static constexpr qint64 maxPixels = qint64(32) << 20;
    // The raster painter draws no wider than this in one go.
    static constexpr int maxDrawWidth = 32767;

    explicit OvTextImageMaker(QObject *parent = nullptr);

    // With rebuild: measures and draws the text picture (under the write
    // lock). Without: takes the record and its output size only.
    void setParams(const st_SubtitleMediaStru &record, bool rebuild);
    QSize textSize() const { return QSize(m_textWidth, m_textHeight); }
    QSize outputSize() const { return QSize(m_outputWidth, m_outputHeight); }
    int position() const { return m_position; }
    const st_SubtitleMediaStru &record() const { return m_record; }
    // Why the last rebuild left the text picture empty, or empty.
    QString lastError() const { return m_lastError; }

    // The text picture folded at `foldLength`; (0, 0) for an empty text.
    // Safe from another thread while the main thread rebuilds.
    PixelFrame wholeImage(int foldLength);
    // One scroll step, then the output frame (folded when asked or set).
    PixelFrame nextFrame(bool forceFold);
    void advance();
    void resetScroll();
    // Copies another maker's text picture, pattern and record; the output
    // size, scroll state and output buffer stay.
    void assign(const OvTextImageMaker &other);

    void setTextRenderer(TextRenderer renderer) { m_textRenderer = std::move(renderer); }
    QImage defaultTextRenderer(const QString &text, const QRect &rectangle) const;

    static QSize foldedSize(const QSize &size, int length, int mode);
    static PixelFrame foldPixels(const unsigned char *pixels, const QSize &size, int length);
    static void copyPixelRect(const unsigned char *source, const QSize &sourceSize, const QRect &sourceRect,
                              unsigned char *destination, const QSize &destinationSize, const QRect &destinationRect);

signals:
    // The text or the output area was too large to draw; the reason is logged.
    void refused(const QString &reason);

private:
    void rebuild(const st_SubtitleMediaStru &record);
    bool measure(const st_SubtitleMediaStru &record);
    void setOutputSize(const st_SubtitleMediaStru &record);
    void fillWithBackground(unsigned char *buffer, size_t bytes) const;
    void drawWhole();
    void drawLineInChunks(int lineNumber, const QString &line);
    void composeScrolling(unsigned char *output, const QRect &textRect) const;
    void refuse(const QString &reason);

    int m_position = 0;
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    int m_textWidth = 0;
    int m_textHeight = 0;
    st_SubtitleMediaStru m_record;
    QReadWriteLock m_lock;
    std::vector<unsigned char> m_textPixels;
    std::vector<unsigned char> m_pattern;
    PixelFrame m_output;
    int m_drawnExtent = 0;
    TextRenderer m_textRenderer;
    QString m_lastError;
};
