#pragma once
// A pre-plan group under a parent group, appended, unfolded and visible, of
// the parent's group type. Keys: 0 the new group's GUID, 1 its name, 2 the
// parent (GUID, found again before each run). A GUID that already names a
// group adds nothing.
#include "commands/OvContentCommand.h"

class OvMediaGroup;

namespace CmdImpl::Preplan {

class AddPrePlanGroup : public OvContentCommand
{
public:
    static constexpr int typeId = 315;

    AddPrePlanGroup(const QString &groupGuid, const QString &name, OvMediaGroup *parent);
    explicit AddPrePlanGroup(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    OvMediaGroup *result() const { return m_result; }

private:
    QString m_groupGuid;
    QString m_name;
    OvMediaGroup *m_parent = nullptr;
    OvMediaGroup *m_result = nullptr;
};

} // namespace CmdImpl::Preplan
