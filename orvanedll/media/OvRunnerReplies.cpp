#include "media/OvRunnerReplies.h"

#include <QStringList>

namespace OvRunnerReplies {

bool parseBrowserReady(const QString &text, QSize *pageSize)
{
    const QStringList parts = text.split(QLatin1Char('X'));
    if (parts.size() != 3)
        return false;
    bool okWidth = false, okHeight = false, okWindow = false;
    const int width = parts[0].toInt(&okWidth);
    const int height = parts[1].toInt(&okHeight);
    parts[2].toULongLong(&okWindow);
    if (!okWidth || !okHeight || !okWindow || width < 1 || height < 1 || width > 7680 || height > 4320)
        return false;
    *pageSize = QSize(width, height);
    return true;
}

bool parseCaptureReply(const QString &text, CaptureReply *reply)
{
    const QStringList parts = text.split(QLatin1Char('X'));
    if (parts.size() != 5)
        return false;
    bool ok[5] = {};
    CaptureReply read;
    read.pageCount = parts[0].toInt(&ok[0]);
    const int width = parts[1].toInt(&ok[1]);
    const int height = parts[2].toInt(&ok[2]);
    read.value = parts[3].toLongLong(&ok[3]);
    read.marker = parts[4].toInt(&ok[4]);
    for (bool each : ok) {
        if (!each)
            return false;
    }
    if (read.pageCount < 1 || width < 1 || height < 1 || width > CaptureReply::maxWidth
        || height > CaptureReply::maxHeight)
        return false;
    read.frameSize = QSize(width, height);
    *reply = read;
    return true;
}

} // namespace OvRunnerReplies
