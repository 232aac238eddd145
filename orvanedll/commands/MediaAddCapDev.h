#pragma once
// Adds a capture device under the id. The group travels as its GUID text and
// is looked up when the command runs; with no such group the item is made
// outside the tree. Keys: 0 id, 1 group GUID, 2 the device record.
#include "commands/MediaAddCommand.h"
#include "commands/st_CapDevParam.h"

namespace CmdImpl::Media {

class AddCapDev : public MediaAddCommand
{
public:
    static constexpr int typeId = 209;

    AddCapDev(const QString &id, const QString &groupGuid, const st_CapDevParam &device);
    explicit AddCapDev(const OvDataPack &pack);

    void redo() override;
    void undo() override;
    int type() const override { return typeId; }

    const QString &id() const { return m_id; }
    const QString &groupGuid() const { return m_groupGuid; }
    const st_CapDevParam &device() const { return m_device; }

private:
    QString m_id;
    QString m_groupGuid;
    st_CapDevParam m_device;
};

} // namespace CmdImpl::Media
