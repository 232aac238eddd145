#pragma once
// Adds a media group (a folder or a library tab) under the GUID the issuing
// station chose, in the parent group at the index (-1 appends; an empty or
// unknown parent is the library's root). An id that is already a group gives
// that group and makes none. Whatever its group type, the group then takes
// every kind of media but play lists, resource shortcuts and pre-plans.
// Keys: 0 id, 1 name, 2 group type, 3 parent GUID, 4 index, 5 unfold,
// 6 visible. The result is the group.
#include "commands/OvContentCommand.h"

class OvMediaGroup;

namespace CmdImpl::Media {

class AddGroup : public OvContentCommand
{
public:
    static constexpr int typeId = 201;
    // Every media kind but play lists (0x400), shortcuts (0x10000) and
    // pre-plans (0x20000).
    static constexpr int acceptedMedia = int(0xFFFCFBFF);

    AddGroup(const QString &id, const QString &name, int groupType, const QString &parentGuid, int index, bool unfold,
             bool visible);
    explicit AddGroup(const OvDataPack &pack);

    void redo() override;
    void undo() override;
    int type() const override { return typeId; }
    std::any getResult() const override { return m_result; }

    OvMediaGroup *result() const { return m_result; }
    const QString &id() const { return m_id; }
    const QString &name() const { return m_name; }
    int groupType() const { return m_groupType; }
    const QString &parentGuid() const { return m_parentGuid; }
    int index() const { return m_index; }
    bool unfold() const { return m_unfold; }
    bool visible() const { return m_visible; }

private:
    QString m_id;
    QString m_name;
    int m_groupType = 0;
    QString m_parentGuid;
    int m_index = -1;
    bool m_unfold = false;
    bool m_visible = false;
    OvMediaGroup *m_result = nullptr;
};

} // namespace CmdImpl::Media
