#pragma once
// Adds an NDI source under the id to the group, named with the source's
// display name; it opens "NDI:" network name "," address. Keys: 0 id,
// 1 group, 2 the source record.
#include "commands/MediaAddCommand.h"
#include "commands/st_NDIConnectDataStru.h"

namespace CmdImpl::Media {

class AddNDI : public MediaAddCommand
{
public:
    static constexpr int typeId = 210;

    AddNDI(const QString &id, OvMediaGroup *group, const st_NDIConnectDataStru &source);
    explicit AddNDI(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    const QString &id() const { return m_id; }
    const st_NDIConnectDataStru &source() const { return m_source; }

private:
    QString m_id;
    OvMediaGroup *m_group = nullptr;
    st_NDIConnectDataStru m_source;
};

} // namespace CmdImpl::Media
