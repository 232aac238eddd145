#pragma once
// Makes a main KV of what the output shows: the program of the current
// canvas of the current stage, packed as the new pre-plan's only program,
// added to a group and shown (1275) unless the group is hidden. Built only
// from a peer's pack. Keys: 0 the name, 1 the GUID (its thumbnail is kept
// with the project under it), 2 the group (GUID, found again before each
// run), 3 a picture KV (create type 2) rather than a main KV (1), 4 the
// thumbnail, 5 carried along, 6 a program's GUID, looked up when built.
#include "commands/OvContentCommand.h"

#include <QPixmap>

class OvMediaGroup;
class OvMediaItemBase;
class OvProgramItem;

namespace CmdImpl::Preplan {

class AddMainKV : public OvContentCommand
{
public:
    static constexpr int typeId = 304;

    explicit AddMainKV(const OvDataPack &pack);

    void redo() override;
    void undo() override;
    std::any getResult() const override { return m_result; }
    int type() const override { return typeId; }

    OvMediaItemBase *result() const { return m_result; }

private:
    QString m_name;
    QString m_guid;
    OvMediaGroup *m_group = nullptr;
    bool m_pictureKv = false;
    QPixmap m_thumbnail;
    bool m_carried = false;
    OvProgramItem *m_program = nullptr;
    OvMediaItemBase *m_result = nullptr;
};

} // namespace CmdImpl::Preplan
