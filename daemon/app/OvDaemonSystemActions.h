#pragma once
// What the daemon asks of the system: its single instance, starting programs
// for the signed-in user, the power actions, the logon entry that starts it,
// and the compatibility marks that other systems keep for programs (nothing
// keeps them here; the calls are logged and do nothing).
//
// The daemon runs as the signed-in user, so what it starts runs with that
// user's rights and on that user's desktop. Power actions are requests to
// the system's power service, which decides (and may ask for an
// administrator); a refusal comes back as false with its reason, logged.
#include <QString>

// False when another daemon of this product and version runs. The lock is
// held until the process ends (see OvDaemonInstanceLock).
bool isFirstInstance();

// Starts the program at `path` without arguments, in its own folder, detached
// from the daemon. False, logged with the path, when there is no such program
// or it cannot be started.
bool startProgramAsUser(QString path, QString *error = nullptr);

// Compatibility marks: logged, nothing to do here.
void markRunAsInvoker(QString path);
void markRunAsAdmin(QString path);
void clearUserLayer(QString path);

// Asks the system to restart or switch off the machine. False, with the
// system's reason logged and returned, when it refused.
bool rebootMachine(QString *error = nullptr);
bool shutdownMachine(QString *error = nullptr);

// Makes the program start at every log-in of this user, under the task's
// name; registering the same name again replaces the entry, never adds one.
// `configRoot` puts the entry under another config folder (empty: the
// user's).
bool registerLogonTask(QString taskName, QString programPath, QString *error = nullptr,
                       const QString &configRoot = QString());
