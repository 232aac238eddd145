#pragma once
// The RTMP push the platform starts and stops: the real stage's push stream
// (item 1 of the output manager's push streams, the one the push-stream
// dialog edits), at 720*480, 30 fps and 512 kbit/s, to the address
// "host/app_name/stream_name" of the command. The host must pass the push
// allow-list (OvCloudAllowLists); every start and stop is logged.
#include <QString>

#include <functional>

class OvPushStreamManager;
struct st_PushStreamStru;

class OvCloudPushTarget
{
public:
    // The address of the command's canvas values, or empty with the reason.
    static QString address(const QString &host, const QString &app, const QString &stream, const QString &platformHost,
                           QString *why);
    // Starts the push to the address; false, with the reason, without a
    // push stream to start.
    static bool start(const QString &address, QString *why);
    static bool stop(QString *why);

private:
    static OvPushStreamManager *pushes();
    // Applies the edited settings of the push stream, logged.
    static bool change(const std::function<void(st_PushStreamStru &)> &edit, QString *why);
};
