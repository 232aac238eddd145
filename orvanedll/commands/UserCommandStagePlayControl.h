#pragma once
// Plays, pauses or stops whole stages on every station at one agreed start
// time, once their programs have loaded; it can first give the pre-edit
// stage's files media cores of their own.
#include "commands/GlobalCtrlCommand.h"
#include "commands/UserCommandIds.h"

#include <QStringList>

namespace CmdImpl::UserCommand {

class StagePlayControl : public GlobalCtrl::GlobalCtrlCommand
{
public:
    static const char *const lockStepName;
    enum Point { Loaded = 483, StartAgreed = 514, Started = 517 };
    enum Operation { Play = 1, Pause = 2, Stop = 3 };
    static constexpr int mostStages = 64;
    static inline int loadedWaitMs = 8000;

    StagePlayControl(const QStringList &stageGuids, int operation, bool renewPreeditCores);
    explicit StagePlayControl(const OvDataPack &pack);

    void redo() override;
    int type() const override { return StagePlayControlId; }

    QStringList stageGuids() const { return m_stages; }
    int operation() const { return m_operation; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x27); }

private:
    QStringList m_stages;
    int m_operation = Play;
    bool m_renewCores = false;
};

} // namespace CmdImpl::UserCommand
