#include "media/OvMediaTypeRegistry.h"

#include "media/E_MediaType.h"
#include "media/OvMediaLog.h"
#include "media/st_MediaInfoStru.h"

#include "project/OvGlobalInitializer.h"

#include <QHash>

OvMediaTypeRegistry *OvMediaTypeRegistry::instance()
{
    static OvMediaTypeRegistry registry;
    return &registry;
}

namespace {

// The makers live in the global initialiser; after release there is none and
// the registry knows no maker.
template <class Maker>
QMap<int, Maker> *makersIn(QMap<int, Maker> &(OvGlobalInitializer::*maps)())
{
    OvGlobalInitializer *initializer = OvGlobalInitializer::instance();
    return initializer ? &(initializer->*maps)() : nullptr;
}

template <class Maker>
void insertMaker(QMap<int, Maker> &(OvGlobalInitializer::*maps)(), int type, Maker maker)
{
    QMap<int, Maker> *makers = makersIn(maps);
    if (maker && makers)
        makers->insert(type, std::move(maker));
}

template <class Maker>
Maker findMaker(QMap<int, Maker> &(OvGlobalInitializer::*maps)(), int type)
{
    const QMap<int, Maker> *makers = makersIn(maps);
    return makers ? makers->value(type) : Maker();
}

} // namespace

void OvMediaTypeRegistry::registerRecordMaker(int type, RecordMaker maker)
{
    insertMaker(&OvGlobalInitializer::recordMakers, type, std::move(maker));
}

void OvMediaTypeRegistry::registerItemMaker(int type, ItemMaker maker)
{
    insertMaker(&OvGlobalInitializer::itemMakers, type, std::move(maker));
}

void OvMediaTypeRegistry::registerProgramFileMaker(int type, ProgramFileMaker maker)
{
    insertMaker(&OvGlobalInitializer::programFileMakers, type, std::move(maker));
}

bool OvMediaTypeRegistry::hasItemMaker(int type) const
{
    return bool(findMaker(&OvGlobalInitializer::itemMakers, type));
}

bool OvMediaTypeRegistry::hasProgramFileMaker(int type) const
{
    return bool(findMaker(&OvGlobalInitializer::programFileMakers, type));
}

std::shared_ptr<st_MediaInfoStru> OvMediaTypeRegistry::emptyRecord(int type) const
{
    const RecordMaker maker = findMaker(&OvGlobalInitializer::recordMakers, type);
    return maker ? maker() : nullptr;
}

OvMediaItemBase *OvMediaTypeRegistry::createFromPack(int type, const OvDataPack &pack) const
{
    const ItemMaker maker = findMaker(&OvGlobalInitializer::itemMakers, type);
    if (!maker) {
        qCWarning(lcMedia, "no media item maker for type %#x", type);
        return nullptr;
    }
    return maker(pack);
}

OvProgramFileItemBase *OvMediaTypeRegistry::createProgramFile(int type, const QString &fileId,
                                                              OvMediaItemBase *item) const
{
    const ProgramFileMaker maker = findMaker(&OvGlobalInitializer::programFileMakers, type);
    return maker ? maker(fileId, item) : nullptr;
}

namespace {
struct IconNames
{
    const char *blank;      // after the common prefix; null: no entry
    const char *thumbnail;  // null: no entry
};

const QHash<int, IconNames> &iconTable()
{
    static const QHash<int, IconNames> table = {
        {MT_None, {"icon_sunhuaiwenjian.png", "icon_sunhuaiwenjian.png"}},
        {MT_Audio, {"icon_mp3_bokong.png", "icon_mp3_bokong.png"}},
        {MT_ScreenShot, {"icon_jietusucaida.png", "icon_jietusucaida.png"}},
        {MT_Subtitle, {"icon_txt_bokong.png", "icon_txt_bokong.png"}},
        {MT_Capture, {"icon_caijika_bokong.png", "icon_caijika_bokong.png"}},
        {MT_PowerPoint, {"icon_ppt_bokong.png", "icon_ppt_bokong.png"}},
        {MT_Http, {"icon_webvideo_bokong.png", "icon_webvideo_bokong.png"}},
        {MT_Program, {"icon_zijiemu_bokong.png", nullptr}},
        {MT_Debug, {"icon_debug_bokong.png", "icon_debug_bokong.png"}},
        {MT_PlayList, {"icon_bofangliebiaoda.png", nullptr}},
        {MT_NumClock, {"icon_clockda2.png", "icon_clockda2.png"}},
        {MT_Browser, {nullptr, "icon_webset.png"}},
        {MT_Word, {"icon_ppt_bokong.png", "icon_ppt_bokong.png"}},
        {MT_Pdf, {"icon_ppt_bokong.png", "icon_ppt_bokong.png"}},
        {MT_Excel, {"icon_ppt_bokong.png", "icon_ppt_bokong.png"}},
        {MT_PrePlan, {"icon_zijiemu_bokong.png", nullptr}},
        {MT_CountDown, {"icon_countdownda.png", "icon_countdownda.png"}},
        {MT_Table, {"icon_tableda.png", "icon_tableda.png"}},
        {MT_Weather, {"icon_weatherda.png", "icon_weatherda.png"}},
        {MT_SimulateClock, {"icon_clockda.png", "icon_clockda.png"}},
        {MT_PositiveTime, {"icon_countdownda2.png", "icon_countdownda2.png"}},
        {MT_Ndi, {"iconToolsNDIB.png", "iconToolsNDIB.png"}},
        {MT_Lottery, {"icon_tools_choujiang.png", "icon_tools_choujiang.png"}},
        {MT_Virtual, {"icon_pingmu.png", "icon_pingmu.png"}},
        {MT_RovivizeRore, {"icon_huancaizi.png", "icon_huancaizi.png"}},
        {MT_BoxBody, {"icon_boxBodyB.png", "icon_boxBodyB.png"}},
        {MT_Spout, {"icon_SpoutNormalB.png", "icon_SpoutNormalB.png"}},
    };
    return table;
}
} // namespace

QString OvMediaTypeRegistry::blankIcon(int type)
{
    const auto found = iconTable().constFind(type);
    if (found == iconTable().constEnd() || !found->blank)
        return QString();
    return QStringLiteral(":/mediaitem/Resources/mediaItem/") + QLatin1String(found->blank);
}

QString OvMediaTypeRegistry::thumbnailFile(int type)
{
    const auto found = iconTable().constFind(type);
    if (found == iconTable().constEnd() || !found->thumbnail)
        return QString();
    return QLatin1String(found->thumbnail);
}

const QStringList &OvMediaTypeRegistry::pictureFileFilters()
{
    static const QStringList filters = {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                                        QStringLiteral("*.tif"), QStringLiteral("*.bmp")};
    return filters;
}

OvMediaTypeRegistration::OvMediaTypeRegistration(int type, OvMediaTypeRegistry::RecordMaker maker)
{
    OvMediaTypeRegistry::instance()->registerRecordMaker(type, std::move(maker));
}

OvMediaTypeRegistration::OvMediaTypeRegistration(int type, OvMediaTypeRegistry::ItemMaker maker)
{
    OvMediaTypeRegistry::instance()->registerItemMaker(type, std::move(maker));
}

OvMediaTypeRegistration::OvMediaTypeRegistration(int type, OvMediaTypeRegistry::ProgramFileMaker maker)
{
    OvMediaTypeRegistry::instance()->registerProgramFileMaker(type, std::move(maker));
}

namespace {
// Play lists and pre-plans are made by the media library from their own
// packs; a pack of theirs handed to the item makers makes nothing.
OvMediaItemBase *noItemFromPack(OvDataPack)
{
    return nullptr;
}
const OvMediaTypeRegistration playListMaker(MT_PlayList, &noItemFromPack);
const OvMediaTypeRegistration prePlanMaker(MT_PrePlan, &noItemFromPack);
} // namespace
