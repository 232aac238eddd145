#pragma once
// What the platform may name. Its commands come from outside, so the
// program takes only:
//  - media files ("media_unc") that are regular files with a media suffix
//    under one of the folders "CloudPlatformMediaRoots" lists (symbolic
//    links and ".." resolved first), and
//  - push targets whose "host" is an rtmp:// or rtmps:// URL of a host that
//    "CloudPlatformPushHosts" lists, or of the platform's own host.
// Both settings are lists (a text list, or one text split at ";"); empty
// lists allow no media and only the platform's own host.
#include <QString>
#include <QStringList>

class OvCloudMediaPaths;

class OvCloudAllowLists
{
public:
    static const char *const mediaRootsKey;
    static const char *const pushHostsKey;

    static QStringList listSetting(const char *key);

    // Empty when the file may be placed, with its canonical path in
    // `canonical`; else why it may not.
    static QString mediaRefusal(const QString &path, const QStringList &roots, QString *canonical);
    // The same, for roots already resolved by canonicalRoots: a command of
    // many entries resolves its roots once.
    static QString mediaRefusalUnder(const QString &path, const QStringList &realRoots, QString *canonical);
    // The same, resolving through `paths`, which one command's entries
    // share.
    static QString mediaRefusalUnder(const QString &path, const QStringList &realRoots, OvCloudMediaPaths &paths,
                                     QString *canonical);
    // The roots with symbolic links and ".." resolved; roots that do not
    // exist are left out.
    static QStringList canonicalRoots(const QStringList &roots);
    // The same, resolving through the command's `paths`: its files lie
    // mostly right in a root, whose folder is then looked up once for both.
    static QStringList canonicalRoots(const QStringList &roots, OvCloudMediaPaths &paths);
    // Empty when the push may go to the host text ("rtmp://server[:port]"),
    // else why it may not.
    static QString pushRefusal(const QString &host, const QStringList &allowedHosts);
    // Empty when the name is one path part of a stream URL.
    static QString streamPartRefusal(const QString &part);
};
