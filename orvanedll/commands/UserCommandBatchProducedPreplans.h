#pragma once
// Produces a series of pre-plans in one go, on every station in step: each
// listed media item in turn takes the source's place in the current program
// (replacing the source file, or placed on the source output), and the
// station that issued the command saves the current stage as a pre-plan
// named after the media. The file each step makes is the next step's
// source.
#include "commands/GlobalCtrlCommand.h"
#include "commands/UserCommandIds.h"

#include <QStringList>

class OvMediaGroup;
class OvNetPointer;
class OvMediaItemBase;
class OvMonitorItem;
class OvProgramFileItem;

namespace CmdImpl::UserCommand {

class BatchProducedPreplans : public GlobalCtrl::GlobalCtrlCommand
{
public:
    static const char *const lockStepName;
    enum Point { PauseAgreed = 1257, Paused = 1258, Waiting = 1267, Stopped = 1274 };
    enum Message { BatchBeginsMessage = 1709, BatchEndsMessage = 1710 };
    // Media that can be placed on an output directly.
    static constexpr int placesOnOutputTrait = 0x40;
    static constexpr int mostMedia = 10000;
    static inline int stoppedWaitMs = 5000;

    BatchProducedPreplans(const QStringList &prePlanGuids, const QStringList &mediaGuids, const QString &sourceGuid,
                          const QString &groupGuid);
    explicit BatchProducedPreplans(const OvDataPack &pack);

    bool canExecute() override;
    void redo() override;
    int type() const override { return BatchProducedPreplansId; }

    QStringList fileGuids() const { return m_fileGuids; }
    QStringList mediaGuids() const { return m_media; }
    QStringList prePlanGuids() const { return m_prePlans; }

    // The pre-plan's name for the media: its name before the last ".", or
    // the next free pre-plan name when a pre-plan already has it.
    static QString prePlanNameFor(const OvMediaItemBase &media, int dataType);
    // The kind of pre-plan the group keeps (its type's flags 8 and 0x100).
    static int dataTypeOf(const OvMediaGroup &group);

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x25); }

private:
    void pauseCurrentProgram(OvNetPointer &pointer);
    // The media in the source's place; the file made, or null.
    OvProgramFileItem *putInPlace(OvMediaItemBase *media, const QString &newGuid);
    OvProgramFileItem *placeOnOutput(const OvMonitorItem &output, OvMediaItemBase *media, const QString &newGuid);
    void savePreplan(const OvMediaItemBase &media, OvMediaGroup *group);

    QStringList m_fileGuids;
    QStringList m_media;
    QString m_source;
    QStringList m_prePlans;
    QString m_group;
    bool m_valid = true;
};

} // namespace CmdImpl::UserCommand
