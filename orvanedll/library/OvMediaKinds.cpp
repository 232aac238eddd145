#include "library/OvMediaKinds.h"

#include "library/OvLibraryLog.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvVideoPlayerLoader.h"

#include "interfaces/FileInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <string>

namespace {

const char *const kContext = "OvMediaManager";

// Kind to its extensions, ascending by kind; the background-audio player
// reads the same table.
const QMap<int, QStringList> &suffixTable()
{
    static const QMap<int, QStringList> table = [] {
        const QMap<int, const char *> lists = {
            {MT_Video, "mp4,avi,mkv,flv,mov,wmv,asf,mpeg,mpg,tp,ts,mts,m2ts,vob,rmvb,rm,ram,divx,evo,ogm,m1v,m4v,"
                       "mpe,3gp,webm"},
            {MT_Audio, "mp3,mp2,mpa,aac,ogg,wav,wma,ape,ac3,flac,m1a,m2a,m4a,ra,dts,dtshd"},
            {MT_Picture, "jpg,jpeg,bmp,png,gif,tif,tiff,ico"},
            {MT_PowerPoint, "ppt,pptx"},
            {MT_Word, "doc,docx"},
            {MT_Pdf, "pdf"},
            {MT_Excel, "xlsx,xls,xla,xlm,xlt,xll,wks"},
        };
        QMap<int, QStringList> split;
        for (auto it = lists.cbegin(); it != lists.cend(); ++it)
            for (const QString &suffix : QString::fromLatin1(it.value()).split(QLatin1Char(',')))
                split[it.key()].append(suffix.trimmed());
        return split;
    }();
    return table;
}

// Extension to kind, for look-ups by file name; the first kind wins.
const QHash<QString, int> &kindBySuffix()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> byName;
        for (auto it = suffixTable().cbegin(); it != suffixTable().cend(); ++it)
            for (const QString &suffix : it.value())
                if (!byName.contains(suffix))
                    byName.insert(suffix, it.key());
        return byName;
    }();
    return index;
}

const QHash<int, int> &traitTable()
{
    static const QHash<int, int> table = {
        {MT_Video, 235},          {MT_PlayList, 235},       {MT_Audio, 40},         {MT_Picture, 75},
        {MT_ScreenShot, 195},     {MT_Browser, 195},        {MT_SequenceFrames, 195},
        {MT_Subtitle, 260},       {MT_Debug, 260},          {MT_NumClock, 260},     {MT_CountDown, 260},
        {MT_Weather, 260},        {MT_SimulateClock, 260},  {MT_PositiveTime, 260}, {MT_Lottery, 260},
        {MT_RovivizeRore, 260},   {MT_Capture, 227},        {MT_Http, 227},         {MT_PowerPoint, 83},
        {MT_Word, 83},            {MT_Pdf, 83},             {MT_Excel, 83},         {MT_Virtual, 67},
        {MT_Table, 327},          {MT_BoxBody, 327},        {MT_Ndi, 203},          {MT_Spout, 203},
    };
    return table;
}

struct TypeName
{
    const char *text;
    bool translated;
};

const QHash<int, TypeName> &typeNameTable()
{
    static const QHash<int, TypeName> table = {
        {MT_Video, {QT_TRANSLATE_NOOP("OvMediaManager", "视频"), true}},
        {MT_Audio, {QT_TRANSLATE_NOOP("OvMediaManager", "音频"), true}},
        {MT_Picture, {QT_TRANSLATE_NOOP("OvMediaManager", "图片"), true}},
        {MT_ScreenShot, {QT_TRANSLATE_NOOP("OvMediaManager", "截屏"), true}},
        {MT_Subtitle, {QT_TRANSLATE_NOOP("OvMediaManager", "字幕"), true}},
        {MT_Capture, {QT_TRANSLATE_NOOP("OvMediaManager", "采集卡"), true}},
        {MT_CountDown, {QT_TRANSLATE_NOOP("OvMediaManager", "倒计时"), true}},
        {MT_PositiveTime, {QT_TRANSLATE_NOOP("OvMediaManager", "正计时"), true}},
        {MT_Ndi, {"NDI", false}},
        {MT_Spout, {"Spout", false}},
        {MT_Table, {QT_TRANSLATE_NOOP("OvMediaManager", "表格"), true}},
        {MT_Weather, {QT_TRANSLATE_NOOP("OvMediaManager", "天气"), true}},
        {MT_SimulateClock, {QT_TRANSLATE_NOOP("OvMediaManager", "模拟时钟"), true}},
        {MT_PowerPoint, {"PPT", false}},
        {MT_Excel, {"EXCEL", false}},
        {MT_Pdf, {"PDF", false}},
        {MT_Http, {QT_TRANSLATE_NOOP("OvMediaManager", "网络文件"), true}},
        {MT_Program, {QT_TRANSLATE_NOOP("OvMediaManager", "子节目"), true}},
        {MT_Debug, {QT_TRANSLATE_NOOP("OvMediaManager", "调试"), true}},
        {MT_PrePlan, {QT_TRANSLATE_NOOP("OvMediaManager", "预案"), true}},
        {MT_PlayList, {QT_TRANSLATE_NOOP("OvMediaManager", "播放列表"), true}},
        {MT_Browser, {QT_TRANSLATE_NOOP("OvMediaManager", "网页"), true}},
        {MT_SequenceFrames, {QT_TRANSLATE_NOOP("OvMediaManager", "序列帧"), true}},
        {MT_Lottery, {QT_TRANSLATE_NOOP("OvMediaManager", "抽奖"), true}},
        {MT_RovivizeRore, {QT_TRANSLATE_NOOP("OvMediaManager", "幻彩字"), true}},
        {MT_BoxBody, {QT_TRANSLATE_NOOP("OvMediaManager", "箱体图"), true}},
        {MT_NumClock, {QT_TRANSLATE_NOOP("OvMediaManager", "时钟"), true}},
        {MT_Word, {"WORD", false}},
    };
    return table;
}

const QHash<int, const char *> &groupNameTable()
{
    static const QHash<int, const char *> table = {
        {1, QT_TRANSLATE_NOOP("OvMediaManager", "素材")},    {2, QT_TRANSLATE_NOOP("OvMediaManager", "播放列表")},
        {4, QT_TRANSLATE_NOOP("OvMediaManager", "子节目")},  {8, QT_TRANSLATE_NOOP("OvMediaManager", "播放预案")},
        {16, QT_TRANSLATE_NOOP("OvMediaManager", "小工具")}, {64, QT_TRANSLATE_NOOP("OvMediaManager", "特效")},
        {128, QT_TRANSLATE_NOOP("OvMediaManager", "W6")},    {256, QT_TRANSLATE_NOOP("OvMediaManager", "节目")},
        {512, QT_TRANSLATE_NOOP("OvMediaManager", "临时库")},
    };
    return table;
}

struct EndMode
{
    const char *name;
    const char *icon;
};

const QHash<int, EndMode> &endModeTable()
{
    static const QHash<int, EndMode> table = {
        {0, {QT_TRANSLATE_NOOP("OvMediaManager", " 停止播放"), "btn_zanting_nor.png"}},
        {1, {QT_TRANSLATE_NOOP("OvMediaManager", " 定格在最后一帧"), "btn_zuihou_nor.png"}},
        {2, {QT_TRANSLATE_NOOP("OvMediaManager", " 切换到下一个预案"), "btn_xiayige_nor.png"}},
        {3, {QT_TRANSLATE_NOOP("OvMediaManager", " 切换到指定预案"), "btn_tiaozhuan_nor.png"}},
        {4, {QT_TRANSLATE_NOOP("OvMediaManager", " 循环播放"), nullptr}},
    };
    return table;
}

const QHash<int, const char *> &playModeTable()
{
    static const QHash<int, const char *> table = {
        {0, QT_TRANSLATE_NOOP("OvMediaManager", " 循环播放")},
        {1, QT_TRANSLATE_NOOP("OvMediaManager", " 播放指定时长")},
        {2, QT_TRANSLATE_NOOP("OvMediaManager", " 播放指定次数")},
    };
    return table;
}

QString translated(const char *text)
{
    return text ? QCoreApplication::translate(kContext, text) : QString();
}

// What the player core finds in a file whose extension names no kind.
int mediaTypeOfContent(const QString &path)
{
    const GetFileInfoFn reader = OvVideoPlayerLoader::instance()->fileInfoReader();
    if (!reader) {
        qCWarning(lcLibrary) << "no player core to read" << path;
        return MT_None;
    }
    FILE_INFO info{};
    const std::wstring widePath = path.toStdWString();
    const bool read = reader(widePath.c_str(), &info) != 0;
    const int videoCount = info.videoCount;
    const int audioCount = info.audioCount;
    FreeFileInfoTexts(&info);
    if (!read) {
        qCDebug(lcLibrary) << "the player core cannot read" << path;
        return MT_None;
    }
    if (videoCount > 0)
        return MT_Video;
    return audioCount > 0 ? MT_Audio : MT_None;
}

} // namespace

namespace OvMediaKinds {

int typeTraits(int mediaType)
{
    return traitTable().value(mediaType, 0);
}

bool typeHasTrait0(int mediaType)
{
    return typeTraits(mediaType) & ReplacesPlaced;
}

bool typeHasTrait1(int mediaType)
{
    return typeTraits(mediaType) & ReplacesSelected;
}

QList<int> kindsWithSuffixes()
{
    return suffixTable().keys();
}

QStringList fileSuffixesOfType(int kind)
{
    return suffixTable().value(kind);
}

QStringList supportedFileFilters()
{
    QStringList filters;
    for (const QStringList &suffixes : suffixTable())
        for (const QString &suffix : suffixes)
            filters.append(QStringLiteral("*.") + suffix);
    return filters;
}

int mediaTypeOfSuffix(const QString &suffix)
{
    return kindBySuffix().value(suffix.toLower(), MT_None);
}

int mediaTypeOfSuffix(QStringView suffix)
{
    // The table never changes once made, so each thread's last answer holds.
    thread_local QString lastSuffix;
    thread_local int lastKind = MT_None;
    if (!lastSuffix.isNull() && suffix == QStringView(lastSuffix))
        return lastKind;
    lastSuffix = suffix.toString();
    lastKind = mediaTypeOfSuffix(lastSuffix);
    return lastKind;
}

int mediaTypeOfFile(const QString &path)
{
    const int bySuffix = mediaTypeOfSuffix(QFileInfo(path).suffix());
    return bySuffix != MT_None ? bySuffix : mediaTypeOfContent(path);
}

QString mediaTypeName(int mediaType)
{
    const auto found = typeNameTable().constFind(mediaType);
    if (found == typeNameTable().constEnd())
        return QString();
    return found->translated ? translated(found->text) : QString::fromLatin1(found->text);
}

QString groupTypeName(int groupType)
{
    return translated(groupNameTable().value(groupType, nullptr));
}

QString endModeName(int endMode)
{
    const auto found = endModeTable().constFind(endMode);
    return found == endModeTable().constEnd() ? QString() : translated(found->name);
}

QString playModeName(int playMode)
{
    return translated(playModeTable().value(playMode, nullptr));
}

QString endModeIcon(int endMode)
{
    const auto found = endModeTable().constFind(endMode);
    if (found == endModeTable().constEnd() || !found->icon)
        return QString();
    return QStringLiteral(":/prePlanInfo/Resources/prePlanInfo/") + QLatin1String(found->icon);
}

QStringList kvKeys()
{
    return {QStringLiteral("Alt+1"), QStringLiteral("Alt+2"), QStringLiteral("Alt+3")};
}

QString mainKvGroupId()
{
    return OvMediaGroup::reservedGroupId();
}

QString kvPictureGroupId()
{
    return QStringLiteral("{L5E17BEA-B0BW-4CC6-81F8-F22B9D9F2EB0}");
}

const QStringList &splitPartIds()
{
    static const QStringList ids = {
        QStringLiteral("{0CBAC6A5-4A88-4F4E-8153-A761062E6B98}"), QStringLiteral("{09F1F0D3-16B8-4730-8F78-4EE6036A3281}"),
        QStringLiteral("{D9F2353D-12C5-420D-A2A2-603ED05A0AAD}"), QStringLiteral("{AFB25569-C80B-4E2B-A293-41B041B712AA}"),
        QStringLiteral("{595A291A-65AC-4F3A-A92E-4ACC263F6E82}"), QStringLiteral("{D0D00B25-5E69-4213-83EC-AA70BF3E0D84}"),
        QStringLiteral("{EF3385EA-1447-410F-8211-D286F1AD5DA7}"), QStringLiteral("{D9B0DF58-A2A1-4003-BB3B-0FD5CA4CCE4D}"),
        QStringLiteral("{91AB462E-8314-40B7-85B9-58EE9853B87A}"), QStringLiteral("{CCEFA33F-CE4A-4454-88DC-A9D4DA4755DC}"),
        QStringLiteral("{50CAFC50-73BE-4E69-8C19-98A02EDDCE69}"), QStringLiteral("{610A1F43-8F6C-4EAF-8A75-5878A3FDE62B}"),
        QStringLiteral("{A3EAC77A-175F-444D-A731-12361B305B0D}"), QStringLiteral("{84A789BD-1D59-4760-B895-55193FE9D591}"),
        QStringLiteral("{2D6039BE-089B-4B30-A2CD-0249A34A9FCB}"), QStringLiteral("{E69FF019-9B8C-4D23-9E8F-1A42AB4A4186}"),
        QStringLiteral("{96E33DC9-7DCA-42FD-BDEA-7651B2BEDF61}"), QStringLiteral("{81AEAD52-C16A-4CF9-93B7-DD4FB2D09ECE}"),
        QStringLiteral("{95FDA3C5-AEB5-4330-ACFD-5E51F3A48450}"), QStringLiteral("{C932C10C-E0E7-4890-A6EC-88D2E653AAA1}"),
    };
    return ids;
}

} // namespace OvMediaKinds
