#pragma once
// The sending side of a project synchronisation: settings by role, the
// synchronisation pack, the check that every station opened it, the play
// state, then the media files each station lacks. One runs at a time in the
// process; a second asked meanwhile is refused, never nested. Main thread;
// its waits keep processing events except user input.
#include <QLoggingCategory>
#include <QMap>
#include <QString>
#include <QStringList>

class OvDataPack;
class OvFileTransferPage;
class OvProjectManager;

// The station network's log ("SDNetWork").
Q_DECLARE_LOGGING_CATEGORY(lcStationSync)

class OvProjectSync
{
public:
    enum Outcome { NotStarted, Completed, TimedOut };
    enum Request {
        ProjectRequest = 11002,
        PlayAlignmentRequest = 11005,
        FileProgressRequest = 11006,
        SettingsRequest = 11008,
        MissingFilesRequest = 10009,
        SyncIdRequest = 10015,
    };
    enum Message { MsgSyncStarts = 2502, MsgProjectSent = 2503, MsgTransferStarts = 2529 };
    static constexpr int transferDialogWidth = 600;

    // Bounds of the waits (tests shorten them).
    static inline int openedWaitMs = 120000;
    static inline int missingFilesWaitMs = 10000;

    static Outcome syncToStations(OvProjectManager &manager, const QStringList &stations);
    static bool isRunning();

    // One pack per role bit (2, 4, 8, 16) of the settings whose sync roles
    // hold it; secrets are never among them.
    static QMap<int, OvDataPack> settingsByRole();

private:
    static void sendSettings(const QStringList &stations);
    static bool waitForOpened(const QStringList &stations, const QString &syncId);
    static void sendPlayState(const QStringList &stations);
    // The files sent, by station.
    static QMap<QString, QStringList> sendMissingFiles(const QStringList &stations, const QStringList &mediaPaths);
    // A control end, or a list with a slave, follows the transfers in the
    // update dialog, unless nobody attends the station.
    static bool wantsTransferDialog(const QStringList &stations);
    // Modal; stops what is still pending to the stations when it ends.
    static void showTransferDialog(OvFileTransferPage *page, const QStringList &stations);
    static void warnTimedOut();
};
