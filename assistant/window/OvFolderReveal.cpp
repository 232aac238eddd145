#include "window/OvFolderReveal.h"

#include "engine/OvAssistantLog.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace OvFolderReveal {

bool reveal(const QString &path)
{
    const QFileInfo target(path);
    const QString folder = target.isDir() ? target.absoluteFilePath() : target.absolutePath();
    if (target.isFile()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(target.absoluteFilePath()).toString()} << QString();
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
        qCInfo(lcAssistant) << "no file manager shows" << path << ":" << reply.errorMessage();
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

} // namespace OvFolderReveal
