#pragma once
// Turns an office item one page back or on (command 243). Keys: 0 the item,
// 1 previous (true) or next. The item is looked up when the command is to
// run, so a command for an item deleted meanwhile is not run, here or on a
// peer.
#include "commands/OvContentCommand.h"

#include <QString>

class OvOfficeMedia;

namespace CmdImpl::Media {

class OfficePrevNext : public OvContentCommand
{
public:
    static constexpr int typeId = 243;

    OfficePrevNext(OvOfficeMedia *item, bool previous);
    explicit OfficePrevNext(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    OvOfficeMedia *item() const { return m_item; }
    bool isPrevious() const { return m_previous; }

private:
    OvOfficeMedia *m_item = nullptr;
    bool m_previous = false;
};

} // namespace CmdImpl::Media
