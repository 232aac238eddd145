#pragma once
// A web page item opens another address (command 241; all peer groups): its
// path becomes the address, which goes to its runner. Keys: 0 the item, 1 the
// address; only http and https (and the configured extra schemes) are taken.
#include "commands/OvContentCommand.h"


class OvBrowserMediaItem;

namespace CmdImpl::Media {

class BrowserSetUrl : public OvContentCommand
{
public:
    static constexpr int typeId = 241;

    BrowserSetUrl(OvBrowserMediaItem *item, const QString &url);
    explicit BrowserSetUrl(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override;

private:
    QString m_itemGuid;
    OvBrowserMediaItem *m_item = nullptr;
    QString m_url;
};

} // namespace CmdImpl::Media
