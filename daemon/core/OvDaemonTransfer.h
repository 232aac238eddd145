#pragma once
// How the daemon's peer connections move files: the sender describes a
// path from the file system (no digest), the receiver stores what it takes
// directly in its receive folder (the user's temporary folder) under the
// sent path's plain name, progress is measured every 200 ms, and the
// channel reports on the daemon's bus under 1501 to 1507. Only offers this
// daemon expects are taken (OvTransferExpectations).
#include "md5cache/OvMD5CacheEntry.h"
#include "network/transfer/OvTransferPolicy.h"

#include <QString>

class OvConfiger;
class OvTransferExpectations;

class OvDaemonTransfer
{
public:
    enum BusMessage {
        Queued = 1501,     // (peer label, paths)
        JobOpened = 1502,  // (peer label, path)
        JobEnded = 1503,   // (peer label, path, complete, code)
        Drained = 1504,    // (peer label)
        Progress = 1505,   // (peer label, path, percent, bytes per second)
        FileBegins = 1506, // (peer label, path)
        FileArrived = 1507 // (peer label, path)
    };
    static constexpr int progressPeriodMs = 200;
    static constexpr quint64 defaultMaxExpectedBytes = quint64(8) << 30;
    static const char *maxExpectedBytesKey() { return "DaemonTransferMaxBytes"; }

    // The largest file or folder a wish takes ("DaemonTransferMaxBytes",
    // 8 GiB unless set to a positive count).
    static quint64 maxExpectedBytes(const OvConfiger &settings);

    // `expectations` (not owned) must outlive the connections made with it.
    static OvTransferPolicy policy(OvTransferExpectations *expectations);

    // The path's description as the sender offers it: its size (a folder's
    // files summed), now, its last change, suffix and kind, no digest.
    // False for a path that does not exist.
    static bool describeLocalFile(const QString &path, OvMD5CacheEntry &entry);
    // The plain name the sender's path arrives under: its last component
    // after "/" or "\"; empty for an empty name, "." and a path with NUL or
    // a ".." anywhere.
    static QString receiveName(const QString &senderPath);
    // Where that name is stored inside `folder`: empty when refused or when
    // the result would lie outside the folder.
    static QString receivePath(const QString &folder, const QString &senderPath);
    // The user's temporary folder.
    static QString receiveFolder();
};
