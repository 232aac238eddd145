// The media manager's fixed libraries and the making of groups and items
// from library elements. Everything here changes this station only: a new
// project or a loaded one is the same on every station without relaying.
#include "library/OvMediaLibraryManager.h"

#include "library/OvLibraryLog.h"
#include "library/OvLibraryMessages.h"
#include "library/OvMediaKinds.h"
#include "library/OvPrePlanMediaItem.h"
#include "library/st_PreplanMediaStru.h"

#include "media/E_MediaType.h"
#include "media/OvEffectMediaItem.h"
#include "media/OvEffectTypes.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaTypeRegistry.h"
#include "programs/OvProgramItem.h"
#include "shell/OvLanguageManager.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <QDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

constexpr int powerPointType = MT_PowerPoint;

// The pack as the project file gives it back (every value as its text), so
// that a new project's pack equals the one it is opened as.
OvDataPack asStored(const OvDataPack &pack)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    OvDataPack stored;
    if (!OvDataPack::writeXml(writer, pack))
        return pack;
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    return OvDataPack::readXml(stored, reader) ? stored : pack;
}

struct FixedGroup
{
    const char *guid;
    int groupType;
};

// The fixed libraries in the order they stand under the root.
const FixedGroup fixedGroups[] = {
    {"{B7CB8181-E686-4D41-A7EC-7D686417FCDF}", 1},
    {"{C5E17BEA-B0B0-4DD6-81F8-F22B9D9F2EB0}", 16},
    {"{324DEDC3-E7D4-41BC-BF3A-AFDE334C8AD2}", 2},
    {"{727B2C7C-4CE1-4429-85B0-49901F8E1EB8}", 512},
    {"{C8F8FDB3-7CFB-4CFC-95BA-21AA0FB72652}", 8},
    {"{470E1DFA-3338-4CA2-81F9-C7B37603AE89}", 64},
    // The program and sub-program libraries, whose folders the program
    // library panel shows.
    {"{F2969F49-FAB8-4AD4-8165-4D61FA99822A}", 256},
    {"{BB30C747-286E-45F9-83C8-8C3D8D84E06D}", 4},
};
constexpr int toolsGroupType = 16;

const QString firstPrePlanGroupId = QStringLiteral("{1C814772-A9C1-4AEF-AF09-D5E50CFE3989}");
// The first folder of each program library in a new project: fixed, so that
// stations that start the same new project agree on them.
const QString firstProgramFolderId = QStringLiteral("{B9433E9E-15BA-44F6-BC9C-1A8CC534BB05}");
const QString firstSubProgramFolderId = QStringLiteral("{BB732CD0-8283-45F5-8959-47C190BAA11D}");

QStringList demoFilters()
{
    QStringList filters;
    for (int kind : {MT_Video, MT_Audio, MT_Picture})
        for (const QString &suffix : OvMediaKinds::fileSuffixesOfType(kind))
            filters.append(QStringLiteral("*.") + suffix);
    return filters;
}

QStringList demoFolders()
{
    OvLanguageManager *languages = OvLanguageManager::instance();
    return languages ? QStringList{languages->demoFolder(), languages->commonDemoFolder()} : QStringList();
}

QStringList demoFiles(const QStringList &folders)
{
    QStringList paths;
    const QStringList filters = demoFilters();
    for (const QString &folder : folders) {
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        for (const QFileInfo &entry : dir.entryInfoList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase))
            paths.append(entry.absoluteFilePath());
    }
    return paths;
}

} // namespace

int OvMediaLibraryManager::acceptedTypesOf(int groupType)
{
    switch (groupType) {
    case 1:
    case 32:
        return int(0xFFFCFBFF);
    case 2:
        return 0x400;
    case 4:
        return 0x100;
    case 8:
        return 0x20000;
    case 16:
        return 0x10000;
    case 64:
        return 0x2000000;
    case 128:
        return 0x4000080;
    default:
        return -1;
    }
}

OvMediaGroup *OvMediaLibraryManager::createGroup(const QString &guid, const QString &name, int groupType,
                                                 OvMediaNode *parent, int index, bool unfold, bool visible)
{
    if (OvSafeObject *existing = OvSafeObject::castGet<OvSafeObject>(guid))
        return dynamic_cast<OvMediaGroup *>(existing);
    if (!parent)
        parent = m_root.get();
    auto *group = new OvMediaGroup(guid, name, groupType);
    parent->addChild(group, index < 0 ? -1 : index, true);
    group->setVisible(visible);
    group->setAcceptedTypes(acceptedTypesOf(groupType));
    group->setUnfold(unfold);
    OvMsgEngine::instance()->sendPointer(OvLibraryMessage::GroupCreated, group, false);
    return group;
}

void OvMediaLibraryManager::makeDefaultGroups(bool withDefaults)
{
    beginBatch();
    for (const FixedGroup &fixed : fixedGroups) {
        if (fixed.groupType == OvMediaLibraryManager::effectsGroupType && g_EffectStringList().isEmpty())
            continue;
        OvMediaGroup *group = createGroup(QLatin1String(fixed.guid), OvMediaKinds::groupTypeName(fixed.groupType),
                                          fixed.groupType, nullptr, -1, false, true);
        if (group && fixed.groupType == temporaryGroupType)
            group->setVisible(false);
    }
    if (withDefaults) {
        OvMediaGroup *prePlans = groupOfType(prePlansGroupType);
        createGroup(OvMediaKinds::mainKvGroupId(), tr("主KV"), prePlansGroupType, prePlans, -1, false, true);
        createGroup(firstPrePlanGroupId, tr("预案组1"), prePlansGroupType, prePlans, -1, false, true);
        makeDefaultPrePlans();
        makeDefaultProgramFolders();
        importBuiltinMedia(demoFolders());
    }
    OvMediaGroup *tools = groupOfType(toolsGroupType);
    if (tools && tools->isEmpty()) {
        tools->touch();
        fillEntranceGroup(tools);
        tools->releaseTouch();
    }
    fillEffectsGroup();
    endBatch();
}

void OvMediaLibraryManager::makeDefaultPrePlans()
{
    OvMediaGroup *temporary = groupOfType(temporaryGroupType);
    if (!temporary)
        return;
    QList<QPair<QString, QString>> defaults{{tr("实时节目"), QStringLiteral("Default_Preplan_Real")},
                                            {tr("预编节目"), QStringLiteral("Default_Preplan_Preedit")}};
    std::sort(defaults.begin(), defaults.end());
    for (const auto &entry : defaults) {
        if (itemHandle(entry.second))
            continue;
        OvDataPack program = OvProgramItem::makeProgramPack(createGuid(), entry.first, {createGuid()});
        program.setValue(QStringLiteral("name"), entry.first);
        program.setValue(QStringLiteral("bIsW6"), false);
        // Its programs know the pre-plan they came from: it tells when they
        // have loaded, and a saved project reopens them from it.
        program.setValue(QStringLiteral("from"), entry.second);
        OvDataPack programs;
        programs.appendChild(asStored(program));
        auto prePlan =
            std::make_shared<OvPrePlanMediaItem>(entry.second, programs, entry.first, temporary, PPCT_PrePlan);
        prePlan->setDataType(PPDT_PrePlan);
        addItem(temporary, prePlan);
    }
}

void OvMediaLibraryManager::makeDefaultProgramFolders()
{
    // The names are those the panel's new-folder dialog proposes first.
    if (OvMediaGroup *programs = groupOfType(programsGroupType))
        createGroup(firstProgramFolderId, tr("节目-文件夹") + QLatin1Char('1'), programsGroupType, programs, -1, false,
                    true);
    if (OvMediaGroup *subPrograms = groupOfType(subProgramsGroupType))
        createGroup(firstSubProgramFolderId, tr("子节目-文件夹") + QLatin1Char('1'), subProgramsGroupType, subPrograms,
                    -1, false, true);
}

void OvMediaLibraryManager::importBuiltinMedia(const QStringList &folders)
{
    OvMediaGroup *media = groupOfType(mediaGroupType);
    if (!media)
        return;
    const QStringList paths = demoFiles(folders);
    QStringList guids;
    for (int i = 0; i < paths.size(); ++i)
        guids.append(createGuid());
    beginBatch();
    addFiles(media, paths, guids, -1);
    endBatch();
}

void OvMediaLibraryManager::fillEffectsGroup()
{
    OvMediaGroup *effects = groupOfType(effectsGroupType);
    if (!effects || !effects->isEmpty())
        return;
    effects->touch();
    for (const OvEffectTypeEntry &entry : g_EffectStringList()) {
        std::shared_ptr<OvMediaItemBase> effect(createEffectMediaItem(false, QString(), nullptr, entry.type, entry.params));
        if (!addItem(effects, effect))
            continue;
        if (!entry.picturePath.isEmpty())
            effect->setThumbnail(QPixmap(entry.picturePath), true);
    }
    effects->releaseTouch();
}

OvMediaItemBase *OvMediaLibraryManager::createItemFromPack(OvMediaGroup *group, const OvDataPack &element)
{
    const int type = element.value(QStringLiteral("type")).toInt();
    const QString path = element.value(QStringLiteral("path")).toString();
    // One presentation file is held by one item only.
    if (type == powerPointType && hasItemWithPath(path))
        return nullptr;
    // Refused before anything is made: a second object under a GUID would
    // take the GUID's registration from the first when it goes.
    const QString id = element.value(QStringLiteral("resourceid")).toString();
    if (!id.isEmpty() && (itemHandle(id) || OvSafeObject::castGet<OvSafeObject>(id))) {
        qCWarning(lcLibrary, "media item %s is already in the library; the element is skipped", qUtf8Printable(id));
        return nullptr;
    }
    OvMediaTypeRegistry *kinds = OvMediaTypeRegistry::instance();
    if (!kinds->hasItemMaker(type)) {
        qCWarning(lcLibrary, "no media kind makes items of type 0x%x; the element is skipped", unsigned(type));
        return nullptr;
    }
    std::shared_ptr<OvMediaItemBase> item(kinds->createFromPack(type, element));
    if (!item) {
        qCWarning(lcLibrary, "the media element \"%s\" made no item", qUtf8Printable(path));
        return nullptr;
    }
    if (!id.isEmpty() && item->safeId() != id) {
        qCWarning(lcLibrary, "the media element \"%s\" made an item under another id; it is skipped",
                  qUtf8Printable(path));
        return nullptr;
    }
    if (type & fileKindsMask) {
        item->record()->size = element.value(QStringLiteral("size")).toLongLong();
        item->setName(element.value(QStringLiteral("name")).toString(), false);
    }
    if (group)
        group->addChild(item.get(), -1, true);
    if (!addItem(nullptr, item)) {
        return nullptr;
    }
    // A kept-open item ("bAlwaysOpen") applies its record itself when it
    // has initialised.
    for (const OvDataPack &child : element.children())
        if (child.name() == QStringLiteral("split"))
            readSplitElement(item.get(), child);
    return item.get();
}

QList<OvMediaItemBase *> OvMediaLibraryManager::addFiles(OvMediaGroup *group, const QStringList &paths,
                                                         const QStringList &guids, int index)
{
    QList<OvMediaItemBase *> added;
    for (int i = 0; i < paths.size() && i < guids.size(); ++i) {
        const int type = OvMediaKinds::mediaTypeOfFile(paths.at(i));
        if (!type || !OvMediaTypeRegistry::instance()->hasItemMaker(type)) {
            qCWarning(lcLibrary, "no media kind plays %s; it is not added", qUtf8Printable(paths.at(i)));
            continue;
        }
        OvDataPack element;
        element.setName(QStringLiteral("file"));
        element.setValue(QStringLiteral("type"), type);
        element.setValue(QStringLiteral("resourceid"), guids.at(i));
        element.setValue(QStringLiteral("path"), paths.at(i));
        element.setValue(QStringLiteral("name"), QFileInfo(paths.at(i)).fileName());
        OvMediaItemBase *item = createItemFromPack(nullptr, element);
        if (!item)
            continue;
        if (group)
            group->addChild(item, index < 0 ? -1 : index + added.size(), true);
        added.append(item);
    }
    return added;
}

OvMediaItemBase *OvMediaLibraryManager::addPrePlanItem(OvMediaGroup *group, const OvDataPack &element)
{
    st_PreplanMediaStru record;
    record.unpack(element);
    if (record.resourceid.isEmpty() || record.resourceid == QStringLiteral("{nullptr_guid}"))
        record.resourceid = createGuid();
    if (itemHandle(record.resourceid) || OvSafeObject::castGet<OvSafeObject>(record.resourceid)) {
        qCWarning(lcLibrary, "pre-plan %s is already in the library; the element is skipped",
                  qUtf8Printable(record.resourceid));
        return nullptr;
    }
    auto prePlan = std::make_shared<OvPrePlanMediaItem>(record.resourceid, record.programPack, record.name, group,
                                                        record.createType);
    // The fields the item does not bind on its own come straight from the
    // record; keys go through the item so that they are registered.
    st_PreplanMediaStru &own = *prePlan->prePlanRecord();
    own.path = record.path;
    own.dataType = record.dataType;
    own.invokeType = record.invokeType;
    own.cloneFrom = record.cloneFrom;
    own.used = record.used;
    own.isusing = record.isusing;
    own.timeCodeSnd = record.timeCodeSnd;
    own.timeCodeOffset = record.timeCodeOffset;
    own.timeCodeLoop = record.timeCodeLoop;
    own.timeCodeLoopPeroid = record.timeCodeLoopPeroid;
    own.inDuration = record.inDuration;
    own.outDuration = record.outDuration;
    if (!addItem(group, prePlan))
        return nullptr;
    if (!record.shortcut.isEmpty())
        prePlan->setShortcut(record.shortcut);
    if (record.kvshortcut != st_PreplanMediaStru::noKvKey)
        prePlan->setKvShortcut(record.kvshortcut);
    return prePlan.get();
}
