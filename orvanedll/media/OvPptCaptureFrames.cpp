#include "media/OvPptCaptureFrames.h"

#include "media/OvMediaLog.h"

#include <QStringList>

#include <cstring>

bool OvPptCaptureReply::parse(const QString &text, OvPptCaptureReply &reply)
{
    const QStringList fields = text.split(QLatin1Char('X'));
    if (fields.size() != 5)
        return false;
    bool ok[5] = {};
    OvPptCaptureReply read;
    read.pageCount = fields.at(0).toInt(&ok[0]);
    read.slideWidth = fields.at(1).toInt(&ok[1]);
    read.slideHeight = fields.at(2).toInt(&ok[2]);
    read.window = fields.at(3).toLongLong(&ok[3]);
    read.captureKind = fields.at(4).toInt(&ok[4]);
    for (bool fieldOk : ok)
        if (!fieldOk)
            return false;
    if (read.pageCount < 0 || read.slideWidth <= 0 || read.slideHeight <= 0 || read.slideWidth > maxSide
        || read.slideHeight > maxSide)
        return false;
    reply = read;
    return true;
}

OvPptFrameReader::OvPptFrameReader(Block block, qint64 frameCapacity)
    : m_block(std::move(block))
    , m_capacity(frameCapacity)
{
}

void OvPptFrameReader::reserve(const QSize &slide)
{
    const qint64 bytes = qint64(slide.width()) * slide.height() * 4;
    if (bytes > 0 && bytes <= m_capacity && size_t(bytes) > m_frame.size())
        m_frame.assign(size_t(bytes), 0);
}

void OvPptFrameReader::markConsumed(qint64 offset)
{
    if (m_block.lock)
        m_block.lock();
    m_block.data[offset] = 1;
    if (m_block.unlock)
        m_block.unlock();
}

const unsigned char *OvPptFrameReader::read(int &width, int &height)
{
    m_reallocated = false;
    const unsigned char *previous = m_frame.empty() ? nullptr : m_frame.data();
    const qint64 offset = bufferOffset(m_current);
    if (!m_block.data || offset + headerBytes > m_block.size)
        return previous;
    if (m_block.lock)
        m_block.lock();
    const unsigned char state = m_block.data[offset];
    if (m_block.unlock)
        m_block.unlock();
    if (state == 1)
        return previous;

    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    std::memcpy(&frameWidth, m_block.data + offset + 1, 4);
    std::memcpy(&frameHeight, m_block.data + offset + 5, 4);
    // A buffer the runner has not written yet.
    if (frameWidth == 0 && frameHeight == 0)
        return previous;
    const qint64 bytes = qint64(frameWidth) * frameHeight * 4;
    const qint64 room = std::min(m_capacity, m_block.size - offset - headerBytes);
    if (frameWidth <= 0 || frameHeight <= 0 || bytes > room) {
        // A header that does not fit its buffer is passed over, not read.
        ++m_refused;
        qCWarning(lcMedia, "capture frame of %d x %d refused: it does not fit its buffer", frameWidth, frameHeight);
        markConsumed(offset);
        m_current = 1 - m_current;
        return previous;
    }
    const QSize size(frameWidth, frameHeight);
    if (size != m_frameSize || m_frame.size() < size_t(bytes)) {
        m_frame.assign(size_t(bytes), 0);
        m_frameSize = size;
        m_reallocated = true;
    }
    if (width != frameWidth || height != frameHeight) {
        width = frameWidth;
        height = frameHeight;
    }
    std::memcpy(m_frame.data(), m_block.data + offset + headerBytes, size_t(bytes));
    ++m_copied;
    markConsumed(offset);
    m_current = 1 - m_current;
    return m_frame.data();
}

namespace OvPptPages {

QSize fitResolution(const QSize &resolution, const QSize &slide)
{
    if (slide.isEmpty() || resolution.isEmpty())
        return resolution;
    const qint64 rw = resolution.width(), rh = resolution.height();
    const qint64 sw = slide.width(), sh = slide.height();
    if (rh * sw < rw * sh)
        return QSize(int(rh * sw / sh), resolution.height());
    if (rw * sh < rh * sw)
        return QSize(resolution.width(), int(rw * sh / sw));
    return resolution;
}

int pageCount(const QDir &folder)
{
    QDir pages(folder);
    pages.setFilter(QDir::Files | QDir::CaseSensitive);
    pages.setNameFilters({QStringLiteral("*.JPG")});
    return pages.entryList().size();
}

} // namespace OvPptPages
