#pragma once
// An office document shows a page (command 244; the first is 0): a page
// picture within the pages, or the runner's page for a slide show.
// Keys: 0 the item, 1 the page index; a peer's negative index is refused.
#include "commands/OvContentCommand.h"


class OvOfficeMedia;

namespace CmdImpl::Media {

class OfficeChanagePage : public OvContentCommand
{
public:
    static constexpr int typeId = 244;

    OfficeChanagePage(OvOfficeMedia *item, int page);
    explicit OfficeChanagePage(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }


private:
    QString m_itemGuid;
    OvOfficeMedia *m_item = nullptr;
    int m_page = 0;
};

} // namespace CmdImpl::Media
