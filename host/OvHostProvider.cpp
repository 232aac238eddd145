#include "OvHostProvider.h"

#include "DisplayPage.h"
#include "OvHostSession.h"
#include "PlayPageWidget.h"
#include "remote/OvHostMessageReceiver.h"

#include "remote/websocket/OvWebSocketExports.h"
#include "shell/IOrvaneDllProvider.h"
#include "shell/OrvaneDllExports.h"

#include <QLibrary>
#include <QObject>

#include <cstdio>

OvHostProvider *OvHostProvider::instance()
{
    static OvHostProvider provider;
    return &provider;
}

QObject *OvHostProvider::createNetworkCore(const QString &equipmentName, int deviceRole,
                                           const QMap<QString, OvDataPack> &namedData, QObject *parent)
{
    // The core is the library's: made on the calling thread (the station
    // network's), which it then lives on.
    using CreateCore = QObject *(*)(const QString &, int, const QMap<QString, OvDataPack> &, QObject *);
    QLibrary library(OvHostSession::programFolder() + QStringLiteral("/libOrvaneDll.so"));
    auto create = reinterpret_cast<CreateCore>(library.resolve("OvCreateStationCore"));
    if (!create) {
        std::fprintf(stderr, "libOrvaneDll.so has no station network core\n");
        return nullptr;
    }
    return create(equipmentName, deviceRole, namedData, parent);
}

void OvHostProvider::releaseNetworkCore(QObject **core)
{
    if (!core)
        return;
    delete *core;
    *core = nullptr;
}

void *OvHostProvider::remoteMessageReceiver()
{
    QLibrary library(OvHostSession::programFolder() + QStringLiteral("/libOrvaneDll.so"));
    auto makeHandler = reinterpret_cast<OvCreateWebSocketResponeHandlerFn>(library.resolve("OvCreateWebSocketResponeHandler"));
    auto provider = reinterpret_cast<GetDllProviderFn>(library.resolve("GetDllProvider"));
    if (!makeHandler || !provider) {
        std::fprintf(stderr, "libOrvaneDll.so has no remote-control handler\n");
        return nullptr;
    }
    IOvRemoteMessageReceiver *receiver =
        new OvHostMessageReceiver(makeHandler(), [provider] { return provider()->webSocketManager(); });
    return receiver;
}

QWidget *OvHostWorkPageBuilder::workPage(QWidget *window)
{
    if (display)
        return new DisplayPage(window);
    return new PlayPageWidget(window);
}

extern "C" Q_DECL_EXPORT IOrvaneProvider *GetOrvaneProvider()
{
    return OvHostProvider::instance();
}
