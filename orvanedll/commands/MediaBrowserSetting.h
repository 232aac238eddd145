#pragma once
// Gives a web page item new parameters (command 240). Keys: 0 the item, 1 the
// parameters' bytes, 2 apply locally. On the station that built it the
// command applies them only when asked to (the item may have applied them
// itself); elsewhere, and when asked, an item whose parameters differ takes
// them and sends them to its runner. Parameters from a peer are read with
// the record's bounded reader; damaged ones, or an address that is not http
// or https, refuse the command.
#include "commands/OvContentCommand.h"

#include "media/BrowserParams.h"

#include <QString>

class OvBrowserMediaItem;

namespace CmdImpl::Media {

class BrowserSetting : public OvContentCommand
{
public:
    static constexpr int typeId = 240;

    BrowserSetting(OvBrowserMediaItem *item, const BrowserParams &params, bool applyLocally);
    explicit BrowserSetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    const BrowserParams &params() const { return m_params; }
    bool hasParams() const { return readFault().isEmpty(); }

private:
    OvBrowserMediaItem *m_item = nullptr;
    BrowserParams m_params;
    bool m_applyLocally = false;
};

} // namespace CmdImpl::Media
