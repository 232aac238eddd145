#pragma once
// The notifications that keep the signed-in remote client's view current:
// for every bus message the service subscribes to, the notifications it
// leads to, in order, each in the notification envelope ("OrvaneMsg", "code"
// 1, "data"). Everything is built from the model at the moment of asking;
// an object a message names is used only while the safe-object registry
// lists it as alive, and a payload of another type than expected is ignored.
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class OvProgramFileItem;
class OvProgramItem;
class QEvent;
class QWidget;

class OvRemoteNotifier
{
public:
    enum Message {
        ScheduleChanged = 1008,
        VolumeSet = 1011,
        MuteSet = 1012,
        ProgramFilesRefreshed = 1018,
        WorkModeSet = 1107,
        ProjectClosed = 1160,
        FileCreated = 1259,
        FileRemoved = 1261,
        FileSettingsChanged = 1274,
        CurrentFileChanged = 1290,
        MediaAdded = 1601,
        MediaLeaving = 1602,
        MediaChanged = 1605,
        MediaMoved = 1619,
        LotteryPhase = 1622,
        LotteryNames = 1623,
        PrePlanChanged = 1708,
        BlackSwitchStarts = 2109,
        BlackSwitchEnds = 2110,
        CanvasViewChanged = 2112,
        FilesMoved = 2602,
        MediaLibsRebuilt = 2603,
        ThumbnailReady = 2604,
        PrePlanAdded = 2605,
        UserModeReported = 2606,
        FilePlayState = 2608,
        ModulesChanged = 3001,
        CentreControlPictures = 3002,
    };
    // A file's audio settings changed (volume, sound card or channels).
    static constexpr qint64 soundChanged = 0x1000;
    static constexpr int lotteryType = 0x1000000;
    static constexpr int noLottery = -1;

    static QList<int> subscribedMessages();
    // The notifications for one bus message, in the order they are sent.
    static QList<QJsonObject> notificationsFor(const QEvent *event, QWidget *programEditWidget);
    // The same as the frames' texts. A library change is told in one fixed
    // text, rendered once: an import tells it for every item.
    static QStringList textsFor(const QEvent *event, QWidget *programEditWidget);

    // One notification; a null data value leaves "data" out.
    static QJsonObject notification(const QString &name, const QJsonValue &data = QJsonValue());
    static QJsonObject prePlanUsingMark(const QString &outputPrePlan, const QString &editingPrePlan);
    static QJsonObject browserUrl(const QString &itemId, const QString &url);
    // The moved files' entries (files no longer alive left out).
    static QJsonObject filePositions(const QList<OvProgramFileItem *> &files);
    // The program-file list of the program's side; empty (nothing sent)
    // without a program or while a switch runs.
    static QJsonObject progFileList(OvProgramItem *program);
    // The lottery state of the first lottery file of the real-output stage's
    // current program; empty without that stage or program.
    static QJsonObject lotteryState();
    // 5 no place left, 4 no entrant left, else the draw state; -1 without a
    // lottery file.
    static int lotteryStateOf(OvProgramItem *program);
    static QJsonObject mediaLibs();
    static QJsonObject moduleList();
    static QJsonObject playState(OvProgramFileItem *file);
    static bool switchIsIdle();

private:
    static QList<QJsonObject> programMessage(int id, const QEvent *event);
    static QList<QJsonObject> fileMessage(int id, const QEvent *event);
    static QList<QJsonObject> mediaMessage(int id, const QEvent *event);
    // The item a message names lies in a visible group and is visible.
    static bool isShownInLibrary(const QEvent *event);
    static QList<QJsonObject> settingsMessage(int id, QWidget *programEditWidget);
    static QList<QJsonObject> fileSettingsChanged(const QEvent *event);
    static QList<QJsonObject> blackScreen(int id, const QEvent *event);
    static QList<QJsonObject> filesMoved(const QEvent *event);
    static QJsonObject schedule();
    static QJsonObject userMode();
    static QJsonObject centreControlPictures();
};
