#pragma once
// Sets a program's duration (ms) and announces it on the bus (1302 with the
// program). The operator's new duration goes to the peer stations like any
// edit (backups and displays, while command sync is on), each setting it on
// its copy of the program. Keys: 0 the program, 1 the duration.
#include "commands/OvProgramStructureCommand.h"

class OvProgramItem;

namespace CmdImpl::Program {

class SetDuration : public OvProgramStructureCommand
{
public:
    static constexpr int typeId = 416;
    enum { MsgDurationSet = 1302 };

    SetDuration(OvProgramItem *program, qint64 duration);
    SetDuration(const QString &programGuid, qint64 duration);
    explicit SetDuration(const OvDataPack &pack);

    bool canExecute() override;
    void redo() override;
    int type() const override { return typeId; }

private:
    OvProgramItem *m_program = nullptr;
    qint64 m_duration = 0;
};

} // namespace CmdImpl::Program
