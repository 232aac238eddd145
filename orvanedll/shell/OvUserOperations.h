#pragma once
// The user-operation facade as the shell reaches it. The facade of the
// user-operations subsystem installs itself here when it is made; until then
// the built-in one below answers: it does what the shell alone can do
// (quitting, lock and setting switches through the settings store and the
// bus), tells the operator that opening a project is not available, and logs
// the other operations that need a project or a peer.
//
// Every operation is called on the main thread.

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class OvUserOperations
{
public:
    virtual ~OvUserOperations() = default;

    // The installed facade, or the built-in one.
    static OvUserOperations *shared();
    // Installs `facade` (not owned); null brings back the built-in one.
    static void install(OvUserOperations *facade);
    // Whether the facade of the user-operations subsystem is installed.
    static bool isInstalled();

    virtual void openProject(const QString &projectFile);
    virtual void createProject(const QString &mainFile, const QString &templateName);
    virtual void closeProject(bool askToSave, bool deferred);
    // `done` is told whether the project was written (false also when it
    // had nothing to write, or the save failed and the operator was told).
    virtual void saveProject(std::function<void(bool saved)> done = {});
    virtual void saveProjectAs(const QString &path);
    // Asks "确定退出?" unless "Unattended" is on, then ends in the main
    // window's closeAfterQuit.
    virtual void requestQuit(bool deferred);
    // Writes "RT_Locked" and posts bus message 1106. Unlocking while a lock
    // password is set is refused here: only the facade can ask for it.
    virtual void toggleLock(bool lock);
    virtual void setGlobalMute(bool mute);
    virtual void setBlackOutput(bool black);
    // Writes every key and posts bus message 1102 with the list of keys.
    virtual void applySysSetting(const QVariantMap &settings);
    virtual void setWorkMode(int mode, bool flag);
    virtual void syncProjectToPeers();
    // Hands the open project to these stations (one synchronisation per
    // waiting list); with `evenWhenSyncOff` the job sends although
    // "SyncCommandEnable" is off.
    virtual void sendProjectToPeers(const QStringList &stations, bool evenWhenSyncOff = true);
    // The automatic backup of the project with that GUID, put off while a
    // switch runs.
    virtual void backupProject(const QString &projectGuid);
    // The two real-mode stages when `realMode`, else the two pre-edit ones.
    virtual void pauseAllStages(bool realMode);
    // After a project was opened or made: plays (or pauses) the two real
    // stages at once, here and on every peer but the slaves.
    virtual void startRealStagesAfterLoad(bool play);
    // Plays that stage's current programs from the player clock's start
    // time `startTime` (a timed pre-plan start).
    virtual void playStageFrom(const QString &stageGuid, qint64 startTime);
    virtual void deleteRecentProject(int position, bool deleteProject);
    // Queues the opening of the pre-plan's programs on the stage.
    virtual void openPreplan(const QString &prePlanGuid, const QString &stageGuid, int fade, int stationFlag);
    // Removes a program file through the ordinary command.
    virtual void removeProgramFile(const QString &fileGuid);

protected:
    // Logs that `operation` needs a subsystem this process does not have.
    static void notAvailable(const char *operation);
};
