#include "engine/MediaInfoReader.h"

#include "engine/OvAssistantLog.h"

#include <exception>
#include <limits>

using MediaCodec::MediaInfoWrap;

bool MediaInfoReader::open(const QString &path)
{
    wrap.reset();
    try {
        wrap = std::make_shared<MediaInfoWrap>(path);
    } catch (const std::exception &error) {
        qCInfo(lcAssistant) << "no media information of" << path << ":" << error.what();
        return false;
    }
    return true;
}

bool MediaInfoReader::duration(qint64 *value) const
{
    const auto held = wrap;
    return held && held->getInt64(MediaInfoWrap::General, 0, QStringLiteral("Duration"), value);
}

bool MediaInfoReader::fileSize(qint64 *value) const
{
    const auto held = wrap;
    quint64 size = 0;
    if (!held || !held->getUInt64(MediaInfoWrap::General, 0, QStringLiteral("FileSize"), &size))
        return false;
    *value = qint64(qMin<quint64>(size, quint64(std::numeric_limits<qint64>::max())));
    return true;
}

bool MediaInfoReader::bitRate(qint64 *value) const
{
    const auto held = wrap;
    return held && held->getInt64(MediaInfoWrap::Video, 0, QStringLiteral("BitRate"), value);
}

bool MediaInfoReader::format(QString *value) const
{
    const auto held = wrap;
    if (!held || !held->getText(MediaInfoWrap::Video, 0, QStringLiteral("Format"), value))
        return false;
    if (*value == QLatin1String("HEVC"))
        *value = QStringLiteral("h265");
    else if (*value == QLatin1String("AVC"))
        *value = QStringLiteral("h264");
    return true;
}

bool MediaInfoReader::frameRate(float *value) const
{
    const auto held = wrap;
    return held && held->getFloat(MediaInfoWrap::Video, 0, QStringLiteral("FrameRate"), value);
}

bool MediaInfoReader::size(int *width, int *height) const
{
    const auto held = wrap;
    int w = 0, h = 0;
    if (!held || !held->getInt(MediaInfoWrap::Video, 0, QStringLiteral("Width"), &w)
        || !held->getInt(MediaInfoWrap::Video, 0, QStringLiteral("Height"), &h))
        return false;
    *width = w;
    *height = h;
    return true;
}

SourceMediaInfo MediaInfoReader::read(const QString &path)
{
    SourceMediaInfo info;
    open(path);
    qint64 number = 0;
    if (duration(&number))
        info.duration = number;
    if (bitRate(&number))
        info.bitRate = number;
    QString codec;
    if (format(&codec))
        info.codec = codec;
    float rate = 0;
    if (frameRate(&rate))
        info.frameRate = rate;
    if (fileSize(&number))
        info.fileSize = number;
    int width = 0, height = 0;
    if (size(&width, &height)) {
        info.width = width;
        info.height = height;
    }
    return info;
}
