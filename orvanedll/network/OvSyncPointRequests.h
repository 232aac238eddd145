#pragma once
// The station requests of the lock-step points, -9 (a child's least advanced
// position), -8 (a point every station reached, with the top's value) and -7
// (the sender leaves the relation), as packs under the positional keys
// _key0.._key2, and their handlers. A handler takes a request only from a
// connection that proved the station secret, ignores it while a break to
// that connection is outstanding, and takes -8 only from the station this
// one reports to. Every handler answers with an invalid value.
//
// Network thread, like the inner pointer the handlers drive.
#include "datapack/OvDataPack.h"

#include <QString>
#include <QVariant>

class OvInnerPointer;

class OvSyncPointRequests
{
public:
    // Longest scope name taken from a peer (decorated function names are
    // far shorter).
    static constexpr int maxNameLength = 4096;

    static OvDataPack progressPack(const QString &name, double progress);
    static OvDataPack reachedPack(const QString &name, double progress, const QVariant &result);
    static OvDataPack breakPack() { return OvDataPack(); }

    // False, leaving the outputs alone, unless the pack holds a text name of
    // bounded length and a finite progress.
    static bool readProgress(const OvDataPack &pack, QString &name, double &progress);
    static bool readReached(const OvDataPack &pack, QString &name, double &progress, QVariant &result);

    // Whether the request type is one of the three.
    static bool isSyncRequest(int type);
    // Carries out the request from the connection `key` on the inner
    // pointer; false when it was refused or unreadable (logged).
    static bool handle(OvInnerPointer &pointer, const QString &key, bool proven, int type, const OvDataPack &pack);
};
