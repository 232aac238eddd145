// OvDaemon: one per signed-in user, product and version, never as root.
#include "app/OvDaemonApplication.h"
#include "app/OvDaemonControl.h"
#include "app/OvDaemonIdentity.h"
#include "app/OvDaemonLogging.h"
#include "app/OvDaemonSystemActions.h"
#include "msgbus/OvMsgEngine.h"
#include "process/OvTerminationSignals.h"
#include "process/OvUserIdentity.h"

#include <QDebug>

namespace {

// Everything the daemon does is done for the signed-in user, at a peer's
// request too; as root it would do it with every right on the machine.
constexpr int runsAsRootExitCode = 1;
constexpr int refusedArgumentsExitCode = 2;
constexpr int anotherInstanceExitCode = -1;

} // namespace

int main(int argc, char **argv)
{
    if (OvUserIdentity::isSuperUser()) {
        qCritical().noquote() << "OvDaemon does not run as root: it starts programs and acts for the signed-in "
                                 "user. Start it as that user.";
        return runsAsRootExitCode;
    }
    OvDaemonApplication app(argc, argv);
    // Caught before anything starts: a termination asked for while the
    // daemon comes up is carried out once its loop runs, in order, instead
    // of ending it on the spot with its lock left behind.
    OvTerminationSignals termination;
    QObject::connect(&termination, &OvTerminationSignals::terminationRequested, &app, [](int signalNumber) {
        qCInfo(lcDaemonGeneral) << "Ending on signal" << signalNumber;
        OvMsgEngine::instance()->sendSignal(OvDaemonControl::quitMessage, true);
    });
    if (!isFirstInstance())
        return anotherInstanceExitCode;
    qCInfo(lcDaemonGeneral).noquote() << "OvDaemon" << OvDaemonIdentity::version() << "runs as user"
                                      << OvUserIdentity::userName();

    OvDaemonControl control;
    QString error;
    if (!control.start(app.arguments(), &error)) {
        qCritical().noquote() << "OvDaemon:" << error;
        return refusedArgumentsExitCode;
    }
    QObject::connect(&control, &OvDaemonControl::instanceLost, &app, [] {
        qCWarning(lcDaemonGeneral) << "Another daemon may run now; this one ends";
        QCoreApplication::exit(0);
    });
    return app.exec();
}
