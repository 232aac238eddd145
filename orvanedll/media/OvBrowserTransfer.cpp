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
    if (quitWhenMissing(program, tr("未找到%1").arg(QLatin1String(programName))))
        return;
    // A start that fails ends the link at once, with the launcher's reason.
    QString error;
    if (!OvProcessLauncher::startDetached(program, arguments, nullptr, &error)) {
        qCWarning(lcMedia) << "web page runner not started:" << error;
        quit(tr("网页渲染进程启动失败: %1").arg(error));
    }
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
