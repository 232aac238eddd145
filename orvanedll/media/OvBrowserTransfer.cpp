#include "media/OvBrowserTransfer.h"

#include "media/OvMediaLog.h"
#include "media/OvStreamPicture.h"
#include "process/OvProcessLauncher.h"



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
        QImage image;
        if (!OvStreamPicture::read(stream, maxSnapshotBytes, &image))
            qCWarning(lcMedia) << "web page runner: snapshot ignored";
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
