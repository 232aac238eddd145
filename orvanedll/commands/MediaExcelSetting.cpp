#include "commands/MediaExcelSetting.h"

#include "media/OvExcelMediaItem.h"

#include "command/OvCommandFactory.h"

#include <QColor>

namespace CmdImpl::Media {

namespace {

const OvCMD::CommandRegistration<ExcelSetting> excelSettingBuilder(ExcelSetting::typeId);

// The clip record as its child pack: "_key0" the index of a grandchild with
// the margins (left, top, right, bottom), "_key1" the page size, "_key2"
// and "_key3" the speed and the gap, "_key4" page turning, "_key5" the
// background.
OvDataPack clipPack(const ExcelClipInfo &settings)
{
    OvDataPack margins;
    OvContentArgWriter(margins).integer(settings.left).integer(settings.top).integer(settings.right)
        .integer(settings.bottom);
    OvDataPack clip;
    OvContentArgWriter(clip).record(margins).value(settings.pageSize).integer(settings.speed)
        .integer(settings.endLength).boolean(settings.turn).value(settings.backColor);
    return clip;
}

// A missing key keeps its default; a child index that names no child is a
// fault of the reader, a value out of its bounds an empty text here.
QString readClip(const OvDataPack &clip, ExcelClipInfo *settings)
{
    ExcelClipInfo read;
    OvContentArgReader reader(clip);
    const bool hasMargins = reader.hasNext();
    const OvDataPack margins = reader.record();
    read.pageSize = reader.value(read.pageSize).toSize();
    read.speed = reader.integer(read.speed);
    read.endLength = reader.integer(read.endLength);
    read.turn = reader.boolean(read.turn);
    read.backColor = reader.value(read.backColor).value<QColor>();
    if (!reader.isWhole())
        return reader.fault();
    if (hasMargins) {
        OvContentArgReader sides(margins);
        read.left = sides.integer(read.left);
        read.top = sides.integer(read.top);
        read.right = sides.integer(read.right);
        read.bottom = sides.integer(read.bottom);
    }
    if (!read.backColor.isValid() || !read.inBounds())
        return QStringLiteral("sheet settings out of their bounds");
    *settings = read;
    return QString();
}

} // namespace

ExcelSetting::ExcelSetting(OvExcelMediaItem *item, bool autoPlay, int intervalMs, bool inverted,
                           const ExcelClipInfo &settings)
    : m_item(item), m_autoPlay(autoPlay), m_intervalMs(OvOfficeMedia::pageTurnIntervalMs(intervalMs)),
      m_inverted(inverted), m_settings(settings)
{
    const QString itemGuid = OvContentArgWriter::guidOf(item);
    argWriter().guid(itemGuid).boolean(m_autoPlay).integer(m_intervalMs).boolean(m_inverted)
        .record(clipPack(m_settings));
    addPointerPrecondition(itemGuid, &ExcelSetting::m_item, true);
}

ExcelSetting::ExcelSetting(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    const QString itemGuid = reader.guid();
    m_autoPlay = reader.boolean();
    m_intervalMs = reader.integer();
    m_inverted = reader.boolean();
    const bool hasClip = reader.hasNext();
    const OvDataPack clip = reader.record();
    takeReadResult(reader);
    if (hasClip && reader.isWhole())
        if (const QString fault = readClip(clip, &m_settings); !fault.isEmpty())
            refuseRead(QStringLiteral("damaged sheet settings: %1").arg(fault));
    if (m_intervalMs < OvOfficeMedia::shortestPageTurnMs)
        refuseRead(QStringLiteral("a page-turn interval of %1 ms, below %2")
                       .arg(m_intervalMs)
                       .arg(OvOfficeMedia::shortestPageTurnMs));
    addPointerPrecondition(itemGuid, &ExcelSetting::m_item, true);
}

void ExcelSetting::redo()
{
    if (!m_item)
        return;
    m_item->setInverted(m_inverted);
    m_item->setAutoPlay(m_autoPlay, m_intervalMs);
    m_item->applyClipSettings(m_settings);
}

} // namespace CmdImpl::Media
