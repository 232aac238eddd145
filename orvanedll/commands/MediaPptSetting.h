#pragma once
// A presentation's settings (command 234): automatic page turning and its
// interval, then the play mode (1 animation, 2 pictures) and the capture
// resolution. Keys: 0 the item, 1 autoPlay, 2 the interval (ms), 3 the mode,
// 4 the resolution. A peer's interval below the shortest is refused.
#include "commands/OvContentCommand.h"
#include <QSize>

class OvPowerPointMediaItem;

namespace CmdImpl::Media {

class PptSetting : public OvContentCommand
{
public:
    static constexpr int typeId = 234;

    PptSetting(OvPowerPointMediaItem *item, bool autoPlay, int intervalMs, int mode, const QSize &resolution);
    explicit PptSetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }


private:
    QString m_itemGuid;
    OvPowerPointMediaItem *m_item = nullptr;
    bool m_autoPlay = false;
    int m_intervalMs = 0;
    int m_mode = 0;
    QSize m_resolution;
};

} // namespace CmdImpl::Media
