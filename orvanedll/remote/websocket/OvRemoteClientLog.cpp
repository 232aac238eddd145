#include "remote/websocket/OvRemoteClientLog.h"

#include "remote/websocket/OvRemoteLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const char *const OvRemoteClientLog::fileName = "remoteClient.log";

OvRemoteClientLog::OvRemoteClientLog(const QString &givenFolder)
    : folder(givenFolder)
{
}

QString OvRemoteClientLog::path() const
{
    return QDir(folder).filePath(QLatin1String(fileName));
}

QByteArray OvRemoteClientLog::cleanLine(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control)
            kept.append(c);
    QByteArray line = kept.toUtf8();
    if (line.size() <= lineLimit)
        return line;
    int cut = lineLimit;
    // Back off continuation bytes so the cut never splits a character.
    while (cut > 0 && (uchar(line.at(cut)) & 0xC0) == 0x80)
        --cut;
    return line.left(cut);
}

void OvRemoteClientLog::rotateWhenFull() const
{
    const QString current = path();
    if (QFileInfo(current).size() < fileLimit)
        return;
    const QString older = current + QStringLiteral(".1");
    QFile::remove(older);
    if (!QFile::rename(current, older))
        qCWarning(lcRemote, "the remote client log %s could not move aside", qPrintable(current));
}

bool OvRemoteClientLog::append(const QString &text) const
{
    QDir().mkpath(folder);
    rotateWhenFull();
    QFile file(path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCWarning(lcRemote, "the remote client log %s cannot be written: %s", qPrintable(path()),
                  qPrintable(file.errorString()));
        return false;
    }
    const QByteArray line = cleanLine(text) + '\n';
    return file.write(line) == line.size();
}
