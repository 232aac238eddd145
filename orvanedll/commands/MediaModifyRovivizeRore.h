#pragma once
// A word-art item takes a new style (command 239): every field of the style,
// its size and a name from the text; the library is told (message 1605).
// Keys: 0 the item, 1 the style as its data-stream bytes; a peer's style
// that does not read whole or is over the size cap is refused.
#include "commands/OvContentCommand.h"
#include "features/wordart/OvRovivizeRoreInfo.h"

class OvColofulWordMediaItem;

namespace CmdImpl::Media {

class ModifyRovivizeRore : public OvContentCommand
{
public:
    static constexpr int typeId = 239;

    ModifyRovivizeRore(OvColofulWordMediaItem *item, const RovivizeRore::OvRovivizeRoreInfo &style);
    explicit ModifyRovivizeRore(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }
    static constexpr int mediaItemChanged = 1605;


private:
    QString m_itemGuid;
    OvColofulWordMediaItem *m_item = nullptr;
    RovivizeRore::OvRovivizeRoreInfo m_style;
};

} // namespace CmdImpl::Media
