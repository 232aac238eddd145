#include "media/OvBrowserTransfer.h"

#include "media/OvMediaLog.h"
#include "process/OvProcessLauncher.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// A picture as Qt's data stream writes it (flag, then PNG), read with a cap
// on its size so that a runner cannot make us decode a huge picture.
QImage readSnapshot(QDataStream &stream)
{
    qint32 present = 0;
    stream >> present;
    if (stream.status() != QDataStream::Ok || present == 0)
        return QImage();
    QIODevice *device = stream.device();
    QImageReader reader(device, "png");
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() * 4 > OvBrowserTransfer::maxSnapshotBytes) {
        qCWarning(lcMedia) << "web page runner: snapshot of size" << size << "ignored";
        return QImage();
    }
    QImage image;
    if (!reader.read(&image))
        qCWarning(lcMedia) << "web page runner: unreadable snapshot:" << reader.errorString();
    return image;
}

} // namespace

OvBrowserTransfer::OvBrowserTransfer(const QString &runnerFolder, QObject *parent)
    : OvCrossProcessTransfer(parent), runnerFolder(runnerFolder)
{
}

void OvBrowserTransfer::startProcess(QStringList arguments)
{
    const QString program = runnerFolder + QLatin1Char('/') + QLatin1String(programName);
    QString error;
    // A start that fails shows as the connect time-out; say why in the log.
    if (!OvProcessLauncher::startDetached(program, arguments, nullptr, &error))
        qCWarning(lcMedia) << "web page runner not started:" << error;
}

void OvBrowserTransfer::handleMessage(int type, QDataStream &stream)
{
    switch (type) {
    case LoadFinished: {
        QString title;
        QString url;
        stream >> title;
        const QImage image = readSnapshot(stream);
        stream >> url;
        emit loadFinished(title.trimmed(), image, url);
        break;
    }
    case SettingDone: {
        BrowserParams params;
        stream >> params;
        if (stream.status() != QDataStream::Ok) {
            qCWarning(lcMedia) << "web page runner: damaged settings ignored";
            break;
        }
        emit settingDone(params);
        break;
    }
    default:
        break;
    }
}
