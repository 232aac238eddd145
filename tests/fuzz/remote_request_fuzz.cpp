// Fuzz target: a text frame a remote-control client sends, as the host's
// receiver routes it. Whatever the frame holds, only sign-in is run for a
// connection that has not signed in, a run names a known command's handler
// operation, and a handler without that operation answers nothing.
#include "OvFuzzQt.h"

#include "remote/OvHostMessageReceiver.h"
#include "remote/OvRemoteRoute.h"

#include <QObject>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    for (bool signedIn : {false, true}) {
        for (int mode : {1, 2, 4}) {
            const OvRemoteRoute route = OvRemoteRoute::of(text, signedIn, mode);
            if (route.outcome == OvRemoteRoute::Run) {
                OvFuzz::require(route.command != nullptr);
                OvFuzz::require(route.operation().startsWith("onRespone"));
                OvFuzz::require(signedIn || route.command->beforeSignIn);
            } else if (route.outcome >= OvRemoteRoute::UnknownCommand) {
                OvFuzz::require(!route.requestName.isEmpty() || route.outcome != OvRemoteRoute::ModeRefused);
            }
        }
    }
    // A handler with no operations: every routed call is refused by name,
    // and nothing is answered.
    OvHostMessageReceiver receiver(new QObject, [] { return nullptr; });
    OvFuzz::require(receiver.receive(nullptr, text).isEmpty());
    return 0;
}
