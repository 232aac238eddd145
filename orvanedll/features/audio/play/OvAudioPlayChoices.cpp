#include "features/audio/play/OvAudioPlayChoices.h"

#include "commands/OvAudioPlayManager.h"
#include "shell/OvFileIniManager.h"
#include "shell/OvFileManagerReveal.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace AudioPlayChoicesParts {

QString filterOf(const QString &title, const QStringList &suffixes)
{
    QString filter = title;
    for (const QString &suffix : suffixes)
        filter += QStringLiteral("*.") + suffix + QLatin1Char(' ');
    return filter + QLatin1Char(')');
}

} // namespace AudioPlayChoicesParts

QStringList OvAudioPlayChoices::texts(const char *context)
{
    return {QCoreApplication::translate(context, "循环播放"), QCoreApplication::translate(context, "播放完自动下一个"),
            QCoreApplication::translate(context, "播放完停止")};
}

QString OvAudioPlayChoices::fileFilter(const char *context)
{
    using AudioPlayChoicesParts::filterOf;
    return QStringLiteral("%1;;%2;;%3")
        .arg(filterOf(QCoreApplication::translate(context, "支持的文件 ("), OvAudioPlayManager::acceptedSuffixes()),
             filterOf(QCoreApplication::translate(context, "音频 ("), OvAudioPlayManager::audioSuffixes()),
             filterOf(QCoreApplication::translate(context, "视频 ("), OvAudioPlayManager::videoSuffixes()));
}

QString OvAudioPlayChoices::startFolder()
{
    const QString stored = OvFileIniManager::value(QStringLiteral("AudioPlayPath"), QString()).toString();
    return stored.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) : stored;
}

void OvAudioPlayChoices::rememberFolderOf(const QString &file)
{
    OvFileIniManager::setValue(QStringLiteral("AudioPlayPath"), QFileInfo(file).absolutePath());
}

bool OvAudioPlayChoices::reveal(const QString &file)
{
    return !file.isEmpty() && OvFileManagerReveal::reveal(file);
}
