#pragma once
// What the host's message receiver resolves in libOrvaneDll.so: a new
// command handler object (the caller owns it).
#include <QObject>

extern "C" {
Q_DECL_EXPORT QObject *OvCreateWebSocketResponeHandler();
typedef QObject *(*OvCreateWebSocketResponeHandlerFn)();
}
