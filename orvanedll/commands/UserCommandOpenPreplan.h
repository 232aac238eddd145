#pragma once
// Opens a pre-plan (a cue) on a stage on every station in step: the
// stations agree on the GUIDs the opened copy carries, pause the outgoing
// content of the real stage at one clock time, each opens its own copy, and
// all cut over at one agreed start time. The content family's pre-open and
// push-out commands do the opening and the cut; this command moves the
// stations through the named lock-step points around them.
//
// A slave opens its own copy of the pre-plan, found by position or by name
// ("PrePlanSysnMode"). Main thread only.
#include "commands/GlobalCtrlCommand.h"
#include "commands/UserCommandIds.h"

#include <QList>
#include <QMap>

class OvNetPointer;
class OvPrePlanMediaItem;
class OvProgramItem;
class OvStageItem;

namespace CmdImpl::UserCommand {

class OpenPreplan : public GlobalCtrl::GlobalCtrlCommand
{
public:
    static const char *const lockStepName;
    enum Point {
        Started = 138, Found = 150, MapAgreed = 184, MapTaken = 193, PauseAgreed = 221, Paused = 222,
        Opening = 241, Opened = 246, StartAgreed = 272,
    };
    enum Timeout { MapMs = 8000, PauseMs = 10000, OpenedMs = 20000, StartMs = 20000 };
    // How long the push-out waits for the opened programs to load.
    static inline int loadedWaitMs = 10000;

    OpenPreplan(const QString &prePlanGuid, const QString &newGuid, const QMap<QString, QString> &guidMap,
                const QString &stageGuid, int openMode);
    explicit OpenPreplan(const OvDataPack &pack);

    bool canExecute() override;
    void redo() override;
    int type() const override { return OpenPreplanId; }
    std::any getResult() const override { return m_result; }

    QString prePlanGuid() const { return m_prePlan; }
    QString newGuid() const { return m_newGuid; }
    QString stageGuid() const { return m_stage; }
    QMap<QString, QString> guidMap() const { return m_map; }
    int openMode() const { return m_openMode; }
    bool playFlag() const { return m_play; }
    qint64 fadeIn() const { return m_fadeIn; }
    qint64 fadeOut() const { return m_fadeOut; }
    QString prePlanName() const { return m_name; }
    int groupIndex() const { return m_groupIndex; }
    int indexInGroup() const { return m_indexInGroup; }
    QList<OvProgramItem *> programs() const { return m_result; }

    // Fresh GUIDs for the objects of the pre-plan's stored programs that the
    // map does not hold yet; nothing for a pre-plan that is not there.
    static void collectPreplanGuidMap(const QString &prePlanGuid, QMap<QString, QString> &guidMap);
    // This station's copy of the pre-plan a master names (a slave's).
    static QString slaveCopyOf(const QString &prePlanGuid, const QString &name, int groupIndex, int indexInGroup);

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x27); }

private:
    void writeArguments();
    void takeFades(OvStageItem *stage, OvPrePlanMediaItem *prePlan);
    // Logs and shows that this station stops its opening early, and why.
    void notOpened(const char *why) const;
    void leaveBlack(OvStageItem *stage);
    // The waits for the other stations turn the event loop, and a pre-plan
    // or a stage can go meanwhile (deleted, or its project closed): after
    // each wait they are found again by their GUIDs.
    void pauseOutgoing(OvNetPointer &pointer, OvPrePlanMediaItem *prePlan);
    OvPrePlanMediaItem *openCopy();
    void pushOut(OvNetPointer &pointer, const QString &openedGuid);

    QString m_prePlan;
    QString m_newGuid;
    QMap<QString, QString> m_map;
    QString m_stage;
    QString m_name;
    int m_groupIndex = 0;
    int m_indexInGroup = 0;
    int m_openMode = 1;
    bool m_play = true;
    qint64 m_fadeIn = 0;
    qint64 m_fadeOut = 0;
    QList<OvProgramItem *> m_result;
};

} // namespace CmdImpl::UserCommand
