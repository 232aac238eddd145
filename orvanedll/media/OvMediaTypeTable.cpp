#include "media/OvMediaTypeTable.h"

#include "media/E_MediaType.h"

#include <QCoreApplication>
#include <QHash>

namespace {
struct KindTexts
{
    const char *typeId;
    const char *displayName;  // null: not in the display-name table
    const char *icon;
};

const QHash<int, KindTexts> &kinds()
{
    static const QHash<int, KindTexts> table = {
        {MT_None, {"", QT_TRANSLATE_NOOP("OvMediaItemBase", "无效文件"), ""}},
        {MT_Video, {"ovmedia/video", QT_TRANSLATE_NOOP("OvMediaItemBase", "视频文件"), "icon_mv.png"}},
        {MT_Audio, {"ovmedia/audio", QT_TRANSLATE_NOOP("OvMediaItemBase", "音频文件"), "icon_mp3.png"}},
        {MT_Picture, {"ovmedia/picture", QT_TRANSLATE_NOOP("OvMediaItemBase", "图片文件"), "icon_jpg.png"}},
        {MT_ScreenShot, {"ovmedia/screenshoot", QT_TRANSLATE_NOOP("OvMediaItemBase", "截屏"), "icon_jietusucai.png"}},
        {MT_Subtitle, {"ovmedia/subtitle", QT_TRANSLATE_NOOP("OvMediaItemBase", "字幕文件"), "icon_txt.png"}},
        {MT_Capture, {"ovmedia/capture", QT_TRANSLATE_NOOP("OvMediaItemBase", "采集设备"), "icon_caijika.png"}},
        {MT_PowerPoint, {"ovmedia/ppt", QT_TRANSLATE_NOOP("OvMediaItemBase", "PPT文件"), "icon_ppt.png"}},
        {MT_Http, {"ovmedia/http", QT_TRANSLATE_NOOP("OvMediaItemBase", "网络资源"), "icon_wangluoshipin.png"}},
        {MT_Program, {"", QT_TRANSLATE_NOOP("OvMediaItemBase", "节目"), ""}},
        {MT_Debug, {"ovmedia/debug", QT_TRANSLATE_NOOP("OvMediaItemBase", "调试工具"), "icon_debug.png"}},
        {MT_PlayList, {"ovmedia/playlist", QT_TRANSLATE_NOOP("OvMediaItemBase", "播放列表"), "icon_bofangliebiao.png"}},
        {MT_NumClock, {"ovmedia/clock", QT_TRANSLATE_NOOP("OvMediaItemBase", "数字时钟"), "icon_clock2.png"}},
        {MT_Browser, {"ovmedia/browser", QT_TRANSLATE_NOOP("OvMediaItemBase", "浏览器"), ""}},
        {MT_Word, {"ovmedia/word", QT_TRANSLATE_NOOP("OvMediaItemBase", "word文件"), "icon_ppt.png"}},
        {MT_Pdf, {"", QT_TRANSLATE_NOOP("OvMediaItemBase", "PDF文件"), ""}},
        {MT_Excel, {"ovmedia/excel", QT_TRANSLATE_NOOP("OvMediaItemBase", "excel文件"), "icon_ppt.png"}},
        // The entrance item takes its icon from its own description.
        {MT_Entrance, {"ovmedia/entrance", QT_TRANSLATE_NOOP("OvMediaItemBase", "资源快捷入口"), ""}},
        {MT_PrePlan, {"ovmedia/preplan", QT_TRANSLATE_NOOP("OvMediaItemBase", "播放预案"), "icon_zijiemu.png"}},
        {MT_CountDown, {"ovmedia/countdown", QT_TRANSLATE_NOOP("OvMediaItemBase", "倒计时"), "icon_countdown.png"}},
        {MT_Table, {"ovmedia/table", QT_TRANSLATE_NOOP("OvMediaItemBase", "小表格"), "icon_table.png"}},
        {MT_Weather, {"ovmedia/weather", QT_TRANSLATE_NOOP("OvMediaItemBase", "天气"), "icon_weather.png"}},
        {MT_SimulateClock, {"ovmedia/simulateClock", QT_TRANSLATE_NOOP("OvMediaItemBase", "模拟时钟"), "icon_clock.png"}},
        {MT_PositiveTime, {"ovmedia/positivetime", QT_TRANSLATE_NOOP("OvMediaItemBase", "正计时"), "icon_countdown2.png"}},
        {MT_Ndi, {"ovmedia/ndi", nullptr, "iconNDI.png"}},
        {MT_Lottery, {"ovmedia/lottery", QT_TRANSLATE_NOOP("OvMediaItemBase", "抽奖"), "icon_goods.png"}},
        {MT_Effect, {"ovmedia/effect", nullptr, "icon_clock2.png"}},
        {MT_Virtual, {"", "", ""}},
        {MT_RovivizeRore, {"ovmedia/rovivizeRore", QT_TRANSLATE_NOOP("OvMediaItemBase", "幻彩字"), "icon_lhuancaizi.png"}},
        {MT_SequenceFrames, {"ovmedia/sof", QT_TRANSLATE_NOOP("OvMediaItemBase", "序列帧"), ""}},
        {MT_BoxBody, {"ovmedia/boxbody", QT_TRANSLATE_NOOP("OvMediaItemBase", "箱体图"), "icon_boxBodyS.png"}},
        {MT_Spout, {"ovmedia/spout", nullptr, "iconNDI.png"}},
    };
    return table;
}

QString iconPathOf(int type, const KindTexts &texts)
{
    // The sequence-frames icon lives among the menu pictures.
    if (type == MT_SequenceFrames)
        return QStringLiteral(":/menu/Resources/menu/icon_menuxuliezheng");
    if (!*texts.icon)
        return QString();
    return QStringLiteral(":/mediaitem/Resources/mediaItem/") + QLatin1String(texts.icon);
}

// Each kind's texts made once: every item made asks for them.
const QHash<int, OvMediaTypeTable::KindLook> &kindStrings()
{
    static const QHash<int, OvMediaTypeTable::KindLook> table = [] {
        QHash<int, OvMediaTypeTable::KindLook> strings;
        for (auto kind = kinds().cbegin(); kind != kinds().cend(); ++kind)
            strings.insert(kind.key(), {QString::fromLatin1(kind->typeId), iconPathOf(kind.key(), *kind)});
        return strings;
    }();
    return table;
}
} // namespace

namespace OvMediaTypeTable {

const KindLook *kindLook(int type)
{
    const auto &table = kindStrings();
    const auto found = table.constFind(type);
    return found == table.constEnd() ? nullptr : &*found;
}

QString typeId(int type)
{
    const KindLook *look = kindLook(type);
    return look ? look->typeId : QString();
}

QString displayName(int type)
{
    const auto found = kinds().constFind(type);
    if (found == kinds().constEnd() || !found->displayName)
        return QCoreApplication::translate("OvMediaItemBase", "未知类型");
    if (!*found->displayName)
        return QString();
    return QCoreApplication::translate("OvMediaItemBase", found->displayName);
}

QString iconPath(int type)
{
    const KindLook *look = kindLook(type);
    return look ? look->iconPath : QString();
}

} // namespace OvMediaTypeTable
