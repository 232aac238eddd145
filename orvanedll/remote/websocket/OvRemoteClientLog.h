#pragma once
// The remote client's own log: "remoteClient.log" in the message-log
// folder, one line per append. Control characters are dropped so a client
// cannot forge lines or terminal sequences, a line is held to 4 KiB, and
// past 10 MiB the file moves aside to "remoteClient.log.1" (replacing the
// older one) so the log cannot fill the disk.
#include <QString>

class OvRemoteClientLog
{
public:
    static constexpr int lineLimit = 4096;
    static constexpr qint64 fileLimit = 10 * 1024 * 1024;
    static const char *const fileName;

    explicit OvRemoteClientLog(const QString &folder);

    // False (and logged) when the file could not be written.
    bool append(const QString &text) const;
    QString path() const;
    // The text without control characters, in UTF-8, cut to the limit on a
    // character boundary.
    static QByteArray cleanLine(const QString &text);

private:
    void rotateWhenFull() const;

    QString folder;
};
