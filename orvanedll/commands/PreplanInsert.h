#pragma once
// Adds a pre-plan's programs to a stage beside what it shows, each starting
// at the time-line point of the stage's first program (offset 0 when the
// stage shows no program, or no time line). Built only from a peer's pack.
// Keys: 0 the pre-plan's GUID, 1 the stage's GUID, 2 a copy map carried
// along. The result is the list of programs made.
#include "commands/OvContentCommand.h"

#include <QList>
#include <QMap>

class OvPrePlanMediaItem;
class OvProgramItem;
class OvStageItem;

namespace CmdImpl::Preplan {

class Insert : public OvContentCommand
{
public:
    static constexpr int typeId = 322;
    static constexpr int insertedInvokeType = 1;

    explicit Insert(const OvDataPack &pack);

    void redo() override;
    std::any getResult() const override { return m_programs; }
    int type() const override { return typeId; }
    OvCMD::RemoteCommandAttributes attributes() const override;

    const QList<OvProgramItem *> &programs() const { return m_programs; }
    // Where inserted programs start on the stage's time line.
    static qint64 insertOffsetOn(const OvStageItem *stage);

private:
    OvPrePlanMediaItem *m_prePlan = nullptr;
    OvStageItem *m_stage = nullptr;
    QMap<QString, QString> m_copyMap;
    QList<OvProgramItem *> m_programs;
};

} // namespace CmdImpl::Preplan
