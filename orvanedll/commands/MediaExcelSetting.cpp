#include "commands/MediaExcelSetting.h"

#include "commands/MediaCommandArgs.h"
#include "media/OvExcelMediaItem.h"
#include "logging/OvLogging.h"

#include "command/OvCommandFactory.h"

#include <QColor>

namespace CmdImpl::Media {

namespace {

const OvCMD::CommandRegistration<ExcelSetting> excelSettingBuilder(ExcelSetting::typeId);

QString key(int index)
{
    return MediaCommandArgs::key(index);
}

// The clip record as its child pack: "_key0" the index of a grandchild with
// the margins (left, top, right, bottom), "_key1" the page size, "_key2"
// and "_key3" the speed and the gap, "_key4" page turning, "_key5" the
// background.
OvDataPack clipPack(const OvSheetSettings &settings)
{
    OvDataPack margins;
    margins.setValue(key(0), settings.left);
    margins.setValue(key(1), settings.top);
    margins.setValue(key(2), settings.right);
    margins.setValue(key(3), settings.bottom);
    OvDataPack clip;
    clip.setValue(key(0), 0);
    clip.appendChild(margins);
    clip.setValue(key(1), settings.pageSize);
    clip.setValue(key(2), settings.speed);
    clip.setValue(key(3), settings.gap);
    clip.setValue(key(4), settings.pageTurn);
    clip.setValue(key(5), settings.background);
    return clip;
}

// The child that the int under the key names; false when it names none.
bool childNamed(const OvDataPack &pack, const QString &name, OvDataPack *child)
{
    const QVariant index = pack.value(name);
    if (index.type() != QVariant::Int || index.toInt() < 0 || index.toInt() >= pack.childCount())
        return false;
    *child = pack.childAt(index.toInt());
    return true;
}

// A missing key keeps its default; a child index that names no child, or a
// value out of its bounds, is a damaged record.
bool readClip(const OvDataPack &args, OvSheetSettings *settings)
{
    if (!args.contains(key(4)))
        return true;
    OvDataPack clip;
    if (!childNamed(args, key(4), &clip))
        return false;
    OvSheetSettings read;
    OvDataPack margins;
    if (clip.contains(key(0))) {
        if (!childNamed(clip, key(0), &margins))
            return false;
        read.left = margins.value(key(0), read.left).toInt();
        read.top = margins.value(key(1), read.top).toInt();
        read.right = margins.value(key(2), read.right).toInt();
        read.bottom = margins.value(key(3), read.bottom).toInt();
    }
    read.pageSize = clip.value(key(1), read.pageSize).toSize();
    read.speed = clip.value(key(2), read.speed).toInt();
    read.gap = clip.value(key(3), read.gap).toInt();
    read.pageTurn = clip.value(key(4), read.pageTurn).toBool();
    read.background = clip.value(key(5), read.background).value<QColor>();
    if (!read.background.isValid() || !read.inBounds())
        return false;
    *settings = read;
    return true;
}

} // namespace

ExcelSetting::ExcelSetting(OvExcelMediaItem *item, bool autoPlay, int intervalMs, bool inverted,
                           const OvSheetSettings &settings)
    : m_itemGuid(MediaCommandArgs::guidOf(item)), m_item(item), m_autoPlay(autoPlay),
      m_intervalMs(OvOfficeMedia::pageTurnIntervalMs(intervalMs)), m_inverted(inverted), m_settings(settings)
{
    args().setValue(MediaCommandArgs::key(0), m_itemGuid);
    args().setValue(MediaCommandArgs::key(1), m_autoPlay);
    args().setValue(MediaCommandArgs::key(2), m_intervalMs);
    args().setValue(MediaCommandArgs::key(3), m_inverted);
    args().setValue(MediaCommandArgs::key(4), args().childCount());
    args().appendChild(clipPack(m_settings));
    addItemPrecondition();
}

ExcelSetting::ExcelSetting(const OvDataPack &pack)
    : OvCMD::OvCommandAction(pack),
      m_itemGuid(pack.value(MediaCommandArgs::key(0)).toString()),
      m_autoPlay(pack.value(MediaCommandArgs::key(1)).toBool()),
      m_intervalMs(pack.value(MediaCommandArgs::key(2)).toInt()),
      m_inverted(pack.value(MediaCommandArgs::key(3)).toBool())
{
    m_settingsRead = readClip(pack, &m_settings);
    addPrecondition([this] { return argumentsHold(); });
    addItemPrecondition();
}

bool ExcelSetting::argumentsHold() const
{
    if (!m_settingsRead) {
        qCWarning(lcOrvane) << "spreadsheet setting refused: damaged sheet settings";
        return false;
    }
    if (m_intervalMs < OvOfficeMedia::shortestPageTurnMs) {
        qCWarning(lcOrvane) << "spreadsheet setting refused: page-turn interval" << m_intervalMs << "ms is below"
                           << OvOfficeMedia::shortestPageTurnMs;
        return false;
    }
    return true;
}

void ExcelSetting::addItemPrecondition()
{
    addPrecondition([this] { return MediaCommandArgs::resolve(m_itemGuid, &m_item); });
}

void ExcelSetting::redo()
{
    if (!m_item)
        return;
    m_item->setInverted(m_inverted);
    m_item->setAutoPlay(m_autoPlay, m_intervalMs);
    m_item->applyClipSettings(m_settings);
}

OvCMD::RemoteCommandAttributes ExcelSetting::attributes() const
{
    return MediaCommandArgs::contentAttributes();
}

} // namespace CmdImpl::Media
