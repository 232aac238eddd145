#pragma once
// What a file transfer channel takes from the program it runs in: how it
// learns a path's size and digest, where a received path is stored, the
// free space there, who may send to it, how often it reports progress and
// under which bus ids. The station network and the daemon each give their
// own; suites inject the parts they steer.
#include "md5cache/OvMD5CacheEntry.h"
#include "network/link/OvRequestConnection.h"

#include <QLoggingCategory>
#include <QString>

#include <functional>

class OvConnection;

struct OvTransferPolicy
{
    // Sending side: the description of a path; false when it has none.
    std::function<bool(const QString &path, OvMD5CacheEntry &entry)> describe;
    // Receiving side: where the offered path is stored here; empty refuses.
    std::function<QString(const QString &path, const OvMD5CacheEntry &entry)> localPath;
    // Free bytes for a path on its volume; negative when unknown.
    std::function<qint64(const QString &path)> freeBytes;
    // Whether the peer may send this station files (request -2).
    std::function<bool(const OvRequestConnection &sender)> acceptsSender;
    // Whether this offer of that peer is taken (after the sender rule and
    // the offer's checks); unset takes every offer.
    std::function<bool(const OvRequestConnection &sender, const QString &path, const OvMD5CacheEntry &entry)>
        acceptsOffer;
    // Whether an offer must carry the path's digest, which the received
    // file is checked against; without one the byte count decides alone.
    bool digestRequired = true;
    // How log lines, bus payloads and `acceptsOffer` name the peer; unset:
    // the connection's own key.
    std::function<QString(const OvConnection *connection)> peerLabel;
    // Null: the category of the connection's owner.
    const QLoggingCategory *category = nullptr;
    int progressPeriodMs = 2000;

    int queuedMessage = 2524;    // (peer key, paths)
    int openedMessage = 2525;    // (peer key, job path)
    int endedMessage = 2526;     // (peer key, job path, complete, code)
    int drainedMessage = 2527;   // (peer key)
    int progressMessage = 2528;  // (peer key, job path, percent, bytes per second)
    // 0: not posted.
    int fileBeginMessage = 0;    // (peer key, job path): a file begins to arrive
    int fileEndMessage = 0;      // (peer key, job path): a received file was installed or dropped

    // The station network's: the MD5 cache for descriptions and storage
    // paths, the volume's available bytes, the given sender rule.
    static OvTransferPolicy station(std::function<bool(const OvRequestConnection &sender)> acceptsSender);
    // Available bytes of the volume holding the path or its nearest
    // existing folder; -1 when it cannot be read.
    static qint64 volumeFreeBytes(const QString &path);
};
