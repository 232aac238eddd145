#pragma once
// Empties programs: each file that is not locked has its rectangle hidden
// and goes (locked files and layers stay unless everything is cleared, and
// then the layers go too). The result counts the locked files kept; each
// run counts afresh. Keys: 0 the programs' GUIDs, 1 clear everything.
#include "commands/OvProgramStructureCommand.h"

class OvProgramItem;

namespace CmdImpl::Program {

class ClearProgram : public OvProgramStructureCommand
{
public:
    static constexpr int typeId = 405;

    ClearProgram(const QStringList &programGuids, bool everything);
    explicit ClearProgram(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }
    // The locked files the last run kept (an int).
    std::any getResult() const override { return m_kept; }

private:
    QStringList m_programGuids;
    bool m_everything = false;
    int m_kept = 0;
};

} // namespace CmdImpl::Program
