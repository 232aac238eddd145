#include "remote/websocket/OvWebSocketExports.h"

#include "remote/websocket/OvWebSocketResponeHandler.h"
#include "remote/websocket/OvWebSocketService.h"

#include "shell/OvStartupHooks.h"

#include <QPointer>

namespace {

QPointer<OvWebSocketService> &applicationService()
{
    static QPointer<OvWebSocketService> service;
    return service;
}

// The service exists before any project opens, so that it hears the first
// one open.
const bool serviceStartHook = applicationReadyHooks().add(OvApplicationReady::RemoteControl, [] {
    if (!applicationService())
        applicationService() = new OvWebSocketService;
});
const bool serviceReleaseHook = applicationExitHooks().add(OvApplicationExit::RemoteControl, [] {
    delete applicationService().data();
});

} // namespace

QObject *OvCreateWebSocketResponeHandler()
{
    return new OvWebSocketResponeHandler;
}
