#pragma once
// The host program's own provider, returned by its export GetOrvaneProvider.
// The library finds it in the running executable (dlopen(nullptr) and dlsym)
// and calls it by slot position.
#include <QMap>
#include <QString>

class QObject;
class OvDataPack;

class IOrvaneProvider
{
public:
    // Slot 0: creates the station-network core on the calling thread; null
    // when the host has none.
    virtual QObject *createNetworkCore(const QString &equipmentName, int deviceRole,
                                       const QMap<QString, OvDataPack> &namedData, QObject *parent) = 0;
    // Slot 1: deletes the core and leaves the pointer null.
    virtual void releaseNetworkCore(QObject **core) = 0;
    // Slots 2 and 3 are kept free for the host's later operations.
    virtual void *reserved2() = 0;
    virtual void *reserved3() = 0;
    // Slot 4: the receiver of remote-control messages; null when none.
    virtual void *remoteMessageReceiver() = 0;

protected:
    ~IOrvaneProvider() = default;
};

extern "C" {
typedef IOrvaneProvider *(*GetOrvaneProviderFn)();
}
