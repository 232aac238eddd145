#pragma once
// A pre-plan's name, invoke type and per-file settings. Keys: 0 the
// pre-plan's GUID, 1 the name, 2 the file records (each replaces the file
// entry of its GUID), 3 the invoke type. The invoke type travels as a bool:
// true is invoke type 1 (an inserted pre-plan), false 0 (a main pre-plan),
// so any other integer is stored as 0; a new invoke type needs a new key.
// The last file with end mode 2 or 3 becomes the main file, and the
// pre-plan's settings are announced (1708).
#include "commands/OvContentCommand.h"

#include "programs/st_ProgramFileInfoStru.h"

#include <QList>

namespace CmdImpl::Preplan {

class ModifyPrePlanAttr : public OvContentCommand
{
public:
    static constexpr int typeId = 308;
    static constexpr int mostFiles = 10000;

    ModifyPrePlanAttr(const QString &prePlanGuid, const QString &name, const QList<st_ProgramFileInfoStru> &files,
                      int invokeType);
    explicit ModifyPrePlanAttr(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    void chooseMainFile(const OvDataPack &program) const;

    QString m_prePlanGuid;
    QString m_name;
    QList<st_ProgramFileInfoStru> m_files;
    bool m_inserted = false;
};

} // namespace CmdImpl::Preplan
