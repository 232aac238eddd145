#pragma once
// A Word document's settings (command 235): automatic page turning and its
// interval first, then inverted colours. Keys: 0 the item, 1 autoPlay, 2 the
// interval (ms), 3 inverted. A peer's interval below the shortest is refused.
#include "commands/OvContentCommand.h"


class OvWordImageMediaItem;

namespace CmdImpl::Media {

class WordSetting : public OvContentCommand
{
public:
    static constexpr int typeId = 235;

    WordSetting(OvWordImageMediaItem *item, bool autoPlay, int intervalMs, bool inverted);
    explicit WordSetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }


private:
    QString m_itemGuid;
    OvWordImageMediaItem *m_item = nullptr;
    bool m_autoPlay = false;
    int m_intervalMs = 0;
    bool m_inverted = false;
};

} // namespace CmdImpl::Media
