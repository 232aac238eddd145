#include "media/OvTextImageMaker.h"

#include "media/OvMediaLog.h"

#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <cstring>

namespace {

constexpr int measureFlags = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr size_t patternBytes = 16384;

int ceilDiv(int a, int b)
{
    return (a + b - 1) / b;
}

QFont measuringFont(const QFont &font)
{
    QFont plain(font);
    plain.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return plain;
}

// The bounding rectangle of `text` as the painter lays it out in a small
// rectangle, centred both ways.
QRect textBounds(const QFont &font, const QString &text)
{
    if (text.isEmpty())
        return QRect();
    QImage probe(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&probe);
    painter.setFont(measuringFont(font));
    return painter.boundingRect(QRect(0, 0, 10, 10), measureFlags, text);
}

bool tooManyPixels(qint64 width, qint64 height)
{
    return width * height > OvTextImageMaker::maxPixels;
}

} // namespace

OvTextImageMaker::OvTextImageMaker(QObject *parent)
    : QObject(parent)
    , m_textPixels(4, 0)
    , m_pattern(patternBytes, 0)
    , m_textRenderer([this](const QString &text, const QRect &rectangle) {
        return defaultTextRenderer(text, rectangle);
    })
{
}

QImage OvTextImageMaker::defaultTextRenderer(const QString &text, const QRect &rectangle) const
{
    QImage picture(rectangle.size(), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return picture;
    QPainter painter(&picture);
    painter.setFont(m_record.font);
    if (m_record.bkColor.alpha() != 0) {
        painter.setBrush(m_record.bkColor);
        picture.fill(m_record.bkColor);
    } else {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        picture.fill(Qt::transparent);
    }
    painter.setPen(m_record.frontColor);
    painter.drawText(QRect(QPoint(0, 0), rectangle.size()), m_record.align | m_record.valign, text);
    painter.end();
    return picture.convertToFormat(QImage::Format_ARGB32);
}

void OvTextImageMaker::setParams(const st_SubtitleMediaStru &record, bool rebuild)
{
    if (rebuild) {
        this->rebuild(record);
        return;
    }
    m_record = record;
    setOutputSize(record);
}

void OvTextImageMaker::setOutputSize(const st_SubtitleMediaStru &record)
{
    if (record.displayMode != 1) {
        m_outputWidth = m_textWidth;
        m_outputHeight = m_textHeight;
        return;
    }
    const int width = std::max(record.areaWidth, 0);
    const int height = std::max(record.areaHeight, 0);
    if (tooManyPixels(width, height)) {
        refuse(QStringLiteral("the output area %1 x %2 is too large").arg(width).arg(height));
        m_outputWidth = m_outputHeight = 0;
        return;
    }
    m_outputWidth = width;
    m_outputHeight = height;
}

void OvTextImageMaker::refuse(const QString &reason)
{
    m_lastError = reason;
    qCWarning(lcMedia) << "subtitle text not drawn:" << reason;
    emit refused(reason);
}

bool OvTextImageMaker::measure(const st_SubtitleMediaStru &record)
{
    m_position = 0;
    m_drawnExtent = 0;
    m_lastError.clear();
    const QRect bounds = textBounds(record.font, record.text);
    m_textWidth = std::max(bounds.width(), 0);
    m_textHeight = std::max(bounds.height(), 0);
    bool drawable = true;
    if (tooManyPixels(m_textWidth, m_textHeight)) {
        refuse(QStringLiteral("the text of %1 characters would be %2 x %3 pixels")
                   .arg(record.text.size())
                   .arg(m_textWidth)
                   .arg(m_textHeight));
        m_textWidth = m_textHeight = 0;
        drawable = false;
    }
    m_textPixels.assign(size_t(m_textWidth) * size_t(m_textHeight) * 4, 0);
    setOutputSize(record);
    const quint32 background = record.bkColor.rgba();
    for (size_t at = 0; at < patternBytes; at += 4)
        std::memcpy(m_pattern.data() + at, &background, 4);
    fillWithBackground(m_textPixels.data(), m_textPixels.size());
    return drawable && m_textWidth > 0 && m_textHeight > 0;
}

void OvTextImageMaker::fillWithBackground(unsigned char *buffer, size_t bytes) const
{
    size_t at = 0;
    for (; at + patternBytes <= bytes; at += patternBytes)
        std::memcpy(buffer + at, m_pattern.data(), patternBytes);
    std::memcpy(buffer + at, m_pattern.data(), bytes - at);
}

void OvTextImageMaker::rebuild(const st_SubtitleMediaStru &record)
{
    QWriteLocker locker(&m_lock);
    const bool drawable = measure(record);
    m_record = record;
    if (!drawable)
        return;
    if (m_textWidth <= maxDrawWidth) {
        drawWhole();
        return;
    }
    QString text = m_record.text;
    QTextStream lines(&text, QIODevice::ReadOnly);
    for (int number = 0; !lines.atEnd(); ++number)
        drawLineInChunks(number, lines.readLine());
}

void OvTextImageMaker::drawWhole()
{
    const QImage drawn = m_textRenderer(m_record.text, QRect(0, 0, m_textWidth, m_textHeight))
                             .convertToFormat(QImage::Format_ARGB32);
    const QSize textSize(m_textWidth, m_textHeight);
    copyPixelRect(drawn.constBits(), drawn.size(), drawn.rect(), m_textPixels.data(), textSize,
                  QRect(QPoint(0, 0), textSize));
}

void OvTextImageMaker::drawLineInChunks(int lineNumber, const QString &line)
{
    if (line.isEmpty())
        return;
    int chunkLength = line.size();
    if (textBounds(m_record.font, m_record.text).width() > maxDrawWidth) {
        while (chunkLength > 1 && textBounds(m_record.font, line.left(chunkLength)).width() > maxDrawWidth)
            chunkLength /= 2;
    }
    const int count = ceilDiv(line.size(), chunkLength);
    const QSize textSize(m_textWidth, m_textHeight);
    int x = 0;
    for (int chunk = 0; chunk < count; ++chunk) {
        const QString part = line.mid(chunk * chunkLength, chunkLength);
        const QRect bounds = textBounds(m_record.font, part);
        if (bounds.isEmpty())
            continue;
        const QImage drawn = m_textRenderer(part, QRect(QPoint(0, 0), bounds.size()))
                                 .convertToFormat(QImage::Format_ARGB32);
        copyPixelRect(drawn.constBits(), drawn.size(), drawn.rect(), m_textPixels.data(), textSize,
                      QRect(QPoint(x, bounds.height() * lineNumber), bounds.size()));
        x += bounds.width() - 1;
    }
}

PixelFrame OvTextImageMaker::wholeImage(int foldLength)
{
    QWriteLocker locker(&m_lock);
    if (m_textWidth <= 0 || m_textHeight <= 0)
        return PixelFrame();
    return foldPixels(m_textPixels.data(), QSize(m_textWidth, m_textHeight), foldLength);
}

void OvTextImageMaker::advance()
{
    const int direction = m_record.scrollDirection;
    const int speed = m_record.scrollSpeed;
    if (direction == 0) {
        m_position = 0;
        return;
    }
    const bool across = direction == 1 || direction == 2;
    const bool down = direction == 3 || direction == 4;
    m_drawnExtent = std::min(m_drawnExtent + speed, across ? m_outputWidth : m_outputHeight);
    m_position += speed;
    if (across && m_position >= m_outputWidth + m_textWidth + m_record.scrollSpace)
        m_position -= m_textWidth + m_record.scrollSpace;
    else if (down && m_position >= m_outputHeight + m_textHeight + m_record.scrollSpace)
        m_position -= m_textHeight + m_record.scrollSpace;
}

void OvTextImageMaker::resetScroll()
{
    m_position = 0;
    m_drawnExtent = 0;
}

PixelFrame OvTextImageMaker::nextFrame(bool forceFold)
{
    advance();
    const QSize outputSize(m_outputWidth, m_outputHeight);
    if (outputSize.isEmpty())
        return PixelFrame{QSize(0, 0), nullptr};
    const size_t bytes = size_t(m_outputWidth) * size_t(m_outputHeight) * 4;
    // A buffer still held by an earlier caller is left to it rather than
    // overwritten under its feet.
    if (!m_output.pixels || m_output.byteCount() != bytes || m_output.pixels.use_count() > 1) {
        m_output = PixelFrame::zeroed(outputSize);
        if (!m_output.pixels)
            return PixelFrame{QSize(0, 0), nullptr};
    }
    m_output.size = outputSize;
    unsigned char *output = m_output.pixels.get();
    if (m_record.bkColor.alpha() != 0)
        fillWithBackground(output, bytes);
    else
        std::memset(output, 0, bytes);
    if (m_textWidth <= 0 || m_textHeight <= 0)
        return m_output;

    const int x0 = std::max(0, (m_outputWidth - m_textWidth) / 2);
    const int y0 = std::max(0, (m_outputHeight - m_textHeight) / 2);
    QRect textRect(x0, y0, m_textWidth, m_textHeight);
    const int flags = m_record.align | m_record.valign;
    if (flags & Qt::AlignLeft)
        textRect.translate(-x0, 0);
    if (flags & Qt::AlignRight)
        textRect.translate(x0, 0);
    if (flags & Qt::AlignTop)
        textRect.translate(0, -y0);
    if (flags & Qt::AlignBottom)
        textRect.translate(0, y0);

    const QSize textSize(m_textWidth, m_textHeight);
    if (m_record.scrollDirection == 0)
        copyPixelRect(m_textPixels.data(), textSize, QRect(QPoint(0, 0), textSize), output, outputSize, textRect);
    else
        composeScrolling(output, textRect);

    const int foldSize = m_record.foldSize;
    if ((forceFold || m_record.fold) && (m_outputWidth > foldSize || m_outputHeight > foldSize))
        return foldPixels(output, outputSize, foldSize);
    return m_output;
}

void OvTextImageMaker::composeScrolling(unsigned char *output, const QRect &textRect) const
{
    const int direction = m_record.scrollDirection;
    if (direction < 1 || direction > 4)
        return;
    const bool across = direction <= 2;
    const QRect outputRect(0, 0, m_outputWidth, m_outputHeight);
    const QSize textSize(m_textWidth, m_textHeight);
    const int period = m_record.scrollSpace + (across ? m_textWidth : m_textHeight);
    int p = m_position;
    int drawn = 0;
    while (p >= 0 && drawn < m_drawnExtent) {
        QRect place = textRect;
        switch (direction) {
        case 1: place.moveLeft(p - m_textWidth); break;
        case 2: place.moveLeft(m_outputWidth - p); break;
        case 3: place.moveTop(p - m_textHeight); break;
        default: place.moveTop(m_outputHeight - p); break;
        }
        const QRect visible = place.intersected(outputRect);
        if (!visible.isEmpty()) {
            const QRect source = visible.translated(-place.topLeft());
            copyPixelRect(m_textPixels.data(), textSize, source, output, outputRect.size(), visible);
            drawn += across ? visible.width() : visible.height();
        }
        if (period <= 0)
            break;
        p -= period;
    }
}

void OvTextImageMaker::assign(const OvTextImageMaker &other)
{
    if (&other == this)
        return;
    QReadLocker locker(&const_cast<OvTextImageMaker &>(other).m_lock);
    m_textPixels = other.m_textPixels;
    m_textWidth = other.m_textWidth;
    m_textHeight = other.m_textHeight;
    m_pattern = other.m_pattern;
    m_record = other.m_record;
}

QSize OvTextImageMaker::foldedSize(const QSize &size, int length, int mode)
{
    if (length < 1)
        return size;
    if (mode == 1 && size.height() >= length)
        return QSize(size.width() * ceilDiv(size.height(), length), length);
    if (mode == 2 && size.width() >= length)
        return QSize(length, ceilDiv(size.width(), length) * size.height());
    return size;
}

PixelFrame OvTextImageMaker::foldPixels(const unsigned char *pixels, const QSize &size, int length)
{
    const int w = size.width();
    const int h = size.height();
    if (!pixels || size.isEmpty())
        return PixelFrame{QSize(0, 0), nullptr};
    if (length <= 0 || (w < length && h < length)) {
        PixelFrame copy = PixelFrame::zeroed(size);
        if (copy.pixels)
            std::memcpy(copy.pixels.get(), pixels, copy.byteCount());
        return copy;
    }
    const bool byWidth = length < w;
    const int count = byWidth ? ceilDiv(w, length) : ceilDiv(h, length);
    const QSize folded = byWidth ? QSize(length, count * h) : QSize(count * w, length);
    // Strips are at most one strip longer than the source, so a folded
    // picture stays within twice the (capped) source.
    if (tooManyPixels(folded.width(), folded.height()) && tooManyPixels(w, h)) {
        qCWarning(lcMedia) << "a picture of" << size << "is too large to fold";
        return PixelFrame{QSize(0, 0), nullptr};
    }
    PixelFrame result = PixelFrame::zeroed(folded);
    if (!result.pixels)
        return PixelFrame{QSize(0, 0), nullptr};
    for (int strip = 0; strip < count; ++strip) {
        const QRect source = byWidth ? QRect(strip * length, 0, length, h) : QRect(0, strip * length, w, length);
        const QPoint place = byWidth ? QPoint(0, strip * h) : QPoint(strip * w, 0);
        copyPixelRect(pixels, size, source, result.pixels.get(), folded, QRect(place, source.size()));
    }
    return result;
}

void OvTextImageMaker::copyPixelRect(const unsigned char *source, const QSize &sourceSize, const QRect &sourceRect,
                                     unsigned char *destination, const QSize &destinationSize,
                                     const QRect &destinationRect)
{
    if (!source || !destination || sourceSize.isEmpty() || destinationRect.isEmpty())
        return;
    const QRect from = sourceRect.intersected(QRect(QPoint(0, 0), sourceSize));
    const QRect to = destinationRect.intersected(QRect(QPoint(0, 0), destinationSize));
    if (from.isEmpty() || to.isEmpty())
        return;
    const int width = std::min(from.width(), to.width());
    const int height = std::min(from.height(), to.height());
    const size_t sourceStride = size_t(sourceSize.width()) * 4;
    const size_t destinationStride = size_t(destinationSize.width()) * 4;
    for (int row = 0; row < height; ++row) {
        const unsigned char *in = source + size_t(from.y() + row) * sourceStride + size_t(from.x()) * 4;
        unsigned char *out = destination + size_t(to.y() + row) * destinationStride + size_t(to.x()) * 4;
        std::memcpy(out, in, size_t(width) * 4);
    }
}
