#pragma once
// The cloud message log, "cloudPlatformLog.txt" in the message-log folder,
// written only while "EnableCloudPlatformLog" is on. Each message is a line
// with its direction ("发送给服务器" for what this program sends,
// "服务器发送给我" for what the platform sent), two spaces and the local time
// as "yyyy.MM.dd hh:mm:ss.zzz ddd", then the message as indented JSON and a
// line feed.
//
// Secret fields ("token", "sn", passwords and keys, at any depth) are
// written as "***". The log is never emptied: the log of the last run, and
// a log that has passed its limit (100 MiB), moves aside to
// "cloudPlatformLog.txt.1", replacing the older one, and a new one starts.
#include <QFile>
#include <QJsonObject>
#include <QString>

class OvCloudMessageLog
{
public:
    static const char *const fileName;
    static const char *const outgoingText;
    static const char *const incomingText;
    static constexpr qint64 defaultSizeLimit = 104857600;

    // Moves the last run's log aside when `enabled`; a disabled log writes
    // nothing.
    OvCloudMessageLog(const QString &folder, bool enabled);

    bool isEnabled() const { return enabled; }
    QString path() const;
    void setSizeLimit(qint64 bytes) { sizeLimit = bytes; }
    void write(const QJsonObject &message, bool outgoing);

    // The message with every secret field's value replaced.
    static QJsonObject redacted(const QJsonObject &message);
    static bool isSecretKey(const QString &key);

private:
    void rotate();
    bool openFresh();

    QString folder;
    bool enabled;
    qint64 sizeLimit = defaultSizeLimit;
    QFile file;
};
