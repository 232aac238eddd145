#pragma once
// What the window does when the desktop session ends or the machine goes to
// sleep. With "Unattended" on, the session end saves the open project (or
// writes its recovery copy when saving fails) before the program agrees to
// end, so an unattended show loses nothing. Sleep (logind's PrepareForSleep
// on the system bus) pauses every stage while a project is open. The project
// and stage subsystems install their actions; without them nothing is done.
#include <QObject>
#include <functional>

class OvConfiger;
class QSessionManager;

class OvSessionEndGuard : public QObject
{
    Q_OBJECT
public:
    explicit OvSessionEndGuard(OvConfiger *settings, QObject *parent = nullptr);

    // Saves the open project; false when it could not.
    std::function<bool()> saveProject;
    // Writes the recovery copy of the open project.
    std::function<bool()> writeRecoveryCopy;
    std::function<bool()> isProjectOpen;
    // Pauses every stage of the mode (1 real, 0 pre-edit).
    std::function<void(int mode)> pauseAllStages;

    // The project subsystem's save and recovery copy, which every guard uses
    // where its own are not set. Empty functions uninstall.
    static void installProjectActions(std::function<bool()> save, std::function<bool()> recoveryCopy);

    // Runs the session-end preparation; true when the program may end.
    bool prepareSessionEnd();
    // Runs the sleep preparation; `starting` is logind's flag.
    void prepareForSleep(bool starting);
    // Follows logind on the system bus; false when there is none.
    bool watchSleep();

Q_SIGNALS:
    void sessionEndPrepared(bool saved);
    void sleepPrepared();

private Q_SLOTS:
    void onPrepareForSleep(bool starting);

private:
    void onCommitDataRequest(QSessionManager &manager);

    OvConfiger *settings;
};
