#pragma once
// Gives a spreadsheet item its settings (command 233): inverted colours,
// automatic page turning and its interval, and the sheet settings (pages or
// scrolling, page size, margins, speed, gap, background). Keys: 0 the item,
// 1 autoPlay, 2 the interval, 3 inverted, 4 the index of the settings' child
// pack. A peer's command with settings out of their bounds, a child index
// that names no child or a page-turn interval below the shortest is refused.
// Built here, the interval is raised to the shortest.
#include "commands/OvContentCommand.h"

#include "media/OvSheetPages.h"

#include <QString>

class OvExcelMediaItem;

namespace CmdImpl::Media {

class ExcelSetting : public OvContentCommand
{
public:
    static constexpr int typeId = 233;

    ExcelSetting(OvExcelMediaItem *item, bool autoPlay, int intervalMs, bool inverted,
                 const ExcelClipInfo &settings);
    explicit ExcelSetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    bool hasSettings() const { return readFault().isEmpty(); }

private:
    OvExcelMediaItem *m_item = nullptr;
    bool m_autoPlay = false;
    int m_intervalMs = 0;
    bool m_inverted = false;
    ExcelClipInfo m_settings;
};

} // namespace CmdImpl::Media
