#pragma once
// Adds a web page under the id to the group, with the default page settings:
// its profile is named after the id, and it starts hidden on the peers and
// shown on the station where the user added it. No result, nothing shown.
// Keys: 0 id, 1 group.
#include "commands/MediaAddCommand.h"

namespace CmdImpl::Media {

class AddWebBrowser : public MediaAddCommand
{
public:
    static constexpr int typeId = 215;

    AddWebBrowser(const QString &id, OvMediaGroup *group);
    explicit AddWebBrowser(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }
    std::any getResult() const override { return {}; }

    // The item made by the last run (not the command's result).
    OvMediaItemBase *made() const { return m_made; }

private:
    QString m_id;
    OvMediaGroup *m_group = nullptr;
    OvMediaItemBase *m_made = nullptr;
};

} // namespace CmdImpl::Media
