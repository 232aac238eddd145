#include "media/OvPlayListMediaItem.h"

#include "media/OvImageMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaCommands.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaManager.h"
#include "media/OvMediaMessages.h"
#include "media/OvMediaTypeTable.h"
#include "media/OvProgramFileItemBase.h"
#include "media/OvThumbnailGetter.h"
#include "media/OvThumbnailManager.h"
#include "media/OvVideoPlayerLoader.h"

#include "interfaces/IOrvaneEffectInstance.h"
#include "interfaces/IOrvanePlaylist.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "command/OvStationNetwork.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObject.h"
#include "taskpool/OvThreadPool.h"

#include <QPointer>

#include <string>
#include <vector>

namespace {

const char *const kFallbackIcon = ":/mediaitem/Resources/mediaItem/icon_bofangliebiaoda.png";

// Node roles of a backup and a display end: stations that follow another.
constexpr int FollowingRoles = 0x4 | 0x10;

// A following station leaves the thumbnail to the station that leads it,
// unless its network lets it start commands (the collage is handed back as
// a command).
bool buildsThumbnailsHere()
{
    const OvCMD::OvStationNetwork *network = OvCMD::OvStationNetwork::current();
    return !(network->localRole() & FollowingRoles) || network->mayOriginateCommands();
}

struct NamedEffect
{
    const char *name;
    const char *parameter; // null: the effect takes no variant
    int variant;
};

// Codes 3 to 15 of the switch effects. The wipes ("Linear") take their
// direction as "lineWay"; blinds and doors their axis as "effectType".
bool namedEffect(int code, NamedEffect *effect)
{
    static const NamedEffect table[] = {
        {"Wheel", nullptr, 0},         {"Cross", nullptr, 0},         {"Blinds", "effectType", 1},
        {"Blinds", "effectType", 2},   {"Circular", nullptr, 0},      {"Close", "effectType", 1},
        {"Close", "effectType", 2},    {"Linear", "lineWay", 2},      {"Linear", "lineWay", 1},
        {"Linear", "lineWay", 3},      {"Linear", "lineWay", 4},      {"Chessboard", nullptr, 0},
        {"Sector", nullptr, 0},
    };
    if (code < 3 || code > 15)
        return false;
    *effect = table[code - 3];
    return true;
}

std::shared_ptr<OvMediaItemBase> itemOf(const QString &guid)
{
    return OvSafeObject::safeCastGet<OvMediaItemBase>(guid);
}

} // namespace

OvPlayListMediaItem::OvPlayListMediaItem(const QString &id, const QString &name)
    : OvMediaItemBase(MT_PlayList, id, name)
{
    setTypeId(OvMediaTypeTable::typeId(MT_PlayList));
    setIconPath(QStringLiteral(":/mediaitem/Resources/mediaItem/icon_bofangliebiao.png"));
    setTypeColor(QColor(233, 11, 242, 255));
    st_MediaInfoStru &own = *record();
    own.width = 0;
    own.height = 0;
    own.duration = 0;
    own.iSoundChannelNum = 8;
    setThumbnail(ownPicture(id), false);
}

OvPlayListMediaItem::~OvPlayListMediaItem()
{
    OvSafeObject::invalidate(this);
    releaseAllCores();
    releaseAll();
    QMutexLocker lock(&m_entriesMutex);
    m_entries.clear();
}

OvPlayListMediaItem *OvPlayListMediaItem::create(OvMediaGroup *group, const QString &id, const QString &name,
                                                 const QList<Entry> &entries)
{
    auto *item = new OvPlayListMediaItem(id, name);
    for (const Entry &entry : entries)
        item->addEntry(entry);
    item->scheduleSourceCheck();
    if (group)
        group->addChild(item, -1, false);
    return item;
}

qint64 OvPlayListMediaItem::entryDuration(const Entry &entry)
{
    if (!entry.isCounted())
        return entry.llPlayDuration;
    const std::shared_ptr<OvMediaItemBase> item = itemOf(entry.resourceid);
    return item ? qint64(entry.times) * item->record()->duration : 0;
}

void OvPlayListMediaItem::takeSizeFrom(const OvMediaItemBase *item)
{
    st_MediaInfoStru &own = *record();
    if (own.width == 0)
        own.width = item->record()->width;
    if (own.height == 0)
        own.height = item->record()->height;
}

void OvPlayListMediaItem::addEntry(const Entry &entry)
{
    const std::shared_ptr<OvMediaItemBase> item = itemOf(entry.resourceid);
    if (!item) {
        qCInfo(lcMedia, "play list %s: entry %s dropped, no such media item", qPrintable(name()),
               qPrintable(entry.resourceid));
        return;
    }
    takeSizeFrom(item.get());
    attach(item.get());
    {
        QMutexLocker lock(&m_entriesMutex);
        m_entries.append(std::make_shared<Entry>(entry));
    }
    recomputeDuration();
}

void OvPlayListMediaItem::recomputeDuration()
{
    qint64 total = 0;
    for (const Entry &entry : entries())
        total += entryDuration(entry);
    if (total == record()->duration)
        return;
    record()->duration = total;
    emit durationChangedSignal();
}

QList<OvPlayListMediaItem::Entry> OvPlayListMediaItem::entries() const
{
    QMutexLocker lock(&m_entriesMutex);
    QList<Entry> copies;
    for (const std::shared_ptr<Entry> &entry : m_entries)
        copies.append(*entry);
    return copies;
}

void OvPlayListMediaItem::applyParam(const st_PlayListParam &param)
{
    record()->duration = 0;
    releaseAll();
    {
        QMutexLocker lock(&m_entriesMutex);
        m_entries.clear();
    }
    setName(param.name, true);
    m_matchingSystemTime = param.matchingSystemTime;
    m_useSamePlayTime = param.useSamePlayTime;
    record()->width = 0;
    record()->height = 0;
    for (const Entry &entry : param.entries)
        addEntry(entry);
    setSourceState(sourceState());
    for (OvCoreMediaUser *observer : users())
        if (auto *prePlan = dynamic_cast<OvMediaItemBase *>(observer); prePlan && prePlan->mediaType() == MT_PrePlan)
            OvMediaManager::instance()->refreshPrePlanEntries(prePlan, this);
    requestThumbnail();
}

void OvPlayListMediaItem::replaceMedia(OvMediaItemBase *oldItem, OvMediaItemBase *newItem)
{
    if (!oldItem || !newItem)
        return;
    const QString oldId = oldItem->safeId(), newId = newItem->safeId();
    {
        QMutexLocker lock(&m_entriesMutex);
        for (const std::shared_ptr<Entry> &entry : m_entries)
            if (entry->resourceid == oldId)
                entry->resourceid = newId;
    }
    detach(oldItem);
    attach(newItem);
    recomputeDuration();
    requestThumbnail();
    for (OvProgramFileItemBase *fileItem : programFileUsers<OvProgramFileItemBase>())
        OvMsgEngine::instance()->sendPointer(OvMediaMessage::PlayListMediaReplaced, static_cast<void *>(fileItem),
                                             false);
    emit durationChangedSignal();
    const std::wstring newPath = newItem->path().toStdWString(), oldPath = oldItem->path().toStdWString();
    for (IOrvaneRenderObject *core : cores())
        if (auto *list = dynamic_cast<IOrvanePlaylist *>(core))
            list->ReplaceFile(newPath.c_str(), oldPath.c_str());
}

bool OvPlayListMediaItem::hasLiveEntry() const
{
    for (const Entry &entry : entries())
        if (itemOf(entry.resourceid))
            return true;
    return false;
}

bool OvPlayListMediaItem::holdsEntry(const QString &guid) const
{
    QMutexLocker lock(&m_entriesMutex);
    for (const std::shared_ptr<Entry> &entry : m_entries)
        if (entry->resourceid == guid)
            return true;
    return false;
}

int OvPlayListMediaItem::entryIndexAt(qint64 ms) const
{
    const QList<Entry> all = entries();
    qint64 sum = 0;
    for (int i = 0; i < all.size(); ++i) {
        sum += entryDuration(all.at(i));
        if (sum >= ms)
            return i;
    }
    return int(all.size()) - 1;
}

qint64 OvPlayListMediaItem::entryStartTime(int count, qint64 offset) const
{
    const QList<Entry> all = entries();
    qint64 sum = offset;
    for (int i = 0; i < qMin(count, int(all.size())); ++i)
        if (itemOf(all.at(i).resourceid))
            sum += entryDuration(all.at(i));
    return sum;
}

void OvPlayListMediaItem::applySwitchEffect(IOrvanePlaylist *list, int index, int code, bool entering,
                                            int duration)
{
    if (duration == 0)
        return;
    const int32_t in = entering ? 1 : 0;
    if (code == 1) {
        list->SetFileSwitchEffectRandom(index, in, duration);
        return;
    }
    if (code == 2) {
        list->SetFileSwitchEffectFade(index, in, duration);
        return;
    }
    NamedEffect effect{};
    if (!namedEffect(code, &effect))
        return;
    IOrvaneEffectInstance *instance = nullptr;
    const std::wstring name = QString::fromLatin1(effect.name).toStdWString();
    if (SUCCEEDED(list->SetFileSwitchEffect(index, name.c_str(), in, duration, &instance)) && instance
        && effect.parameter) {
        const std::wstring parameter = QString::fromLatin1(effect.parameter).toStdWString();
        instance->SetParam(parameter.c_str(), 2, std::to_wstring(effect.variant).c_str());
    }
    if (instance)
        instance->Release();
}

IOrvaneRenderObject *OvPlayListMediaItem::createCoreMedia(int previewMode)
{
    IVideoPlayerCOM *player = OvVideoPlayerLoader::instance()->player();
    IOrvanePlaylist *list = nullptr;
    if (!player || FAILED(player->CreatePlayList(&list)) || !list) {
        qCWarning(lcMedia, "play list %s: the player object made no play list", qPrintable(name()));
        return nullptr;
    }
    list->SetVideoRenderOption(record()->interLacedMode);
    list->SetVideoPreviewMode(previewMode);

    std::vector<std::wstring> paths, pictures;
    std::vector<PLAY_PROPERTY> properties;
    std::vector<Entry> added;
    for (const Entry &entry : entries()) {
        const std::shared_ptr<OvMediaItemBase> item = itemOf(entry.resourceid);
        if (!item)
            continue;
        QString path = item->path();
        if (auto *picture = qobject_cast<OvImageMediaItem *>(item.get()))
            path = picture->playedPath();
        PLAY_PROPERTY property{};
        if (entry.isCounted()) {
            // An item still opening knows no duration yet: the core then takes
            // the file's own, rather than a pass of no length that would put
            // the leaving effect and every seek at the entry's start.
            const qint64 known = item->record()->duration;
            property.playtime = known > 0 ? known : -1;
            property.playCount = entry.times;
            property.playMode = 2;
        } else {
            property.playtime = entry.llPlayDuration;
            property.playMode = 1;
        }
        paths.push_back(path.toStdWString());
        pictures.push_back(OvThumbnailGetter::instance()->previewPicturePath(item.get()).toStdWString());
        properties.push_back(property);
        added.push_back(entry);
    }
    const int count = int(added.size());
    std::vector<const wchar_t *> pathTexts, pictureTexts;
    std::vector<int32_t> keys;
    for (int i = 0; i < count; ++i) {
        pathTexts.push_back(paths[size_t(i)].c_str());
        pictureTexts.push_back(pictures[size_t(i)].c_str());
        keys.push_back(i);
    }
    std::vector<IOrvaneFile *> files(size_t(count), nullptr);
    if (FAILED(list->AddMultiFilePathWithPlayProperty(pathTexts.data(), properties.data(), previewMode,
                                                      pictureTexts.data(), keys.data(), files.data(), count)))
        qCWarning(lcMedia, "play list %s: the player core took not all of its %d files", qPrintable(name()), count);
    // Effects address the files the core was given, by their place among them.
    for (int i = 0; i < count; ++i) {
        applySwitchEffect(list, i, added[size_t(i)].enterEffect, true, added[size_t(i)].enterDuration);
        applySwitchEffect(list, i, added[size_t(i)].leaveEffect, false, added[size_t(i)].leaveDuration);
    }
    IOrvaneRenderObject *core = list;
    QWriteLocker lock(&m_filesLock);
    m_coreFiles.insert(core, QList<IOrvaneFile *>(files.begin(), files.end()));
    return core;
}

bool OvPlayListMediaItem::deleteCoreMedia(IOrvaneRenderObject *core)
{
    auto *list = dynamic_cast<IOrvanePlaylist *>(core);
    if (!list)
        return false;
    {
        QWriteLocker lock(&m_filesLock);
        m_coreFiles.remove(core);
    }
    list->Close();
    if (IVideoPlayerCOM *player = OvVideoPlayerLoader::instance()->player())
        player->RemovePlayList(list);
    list->Release();
    return true;
}

void OvPlayListMediaItem::toPack(OvDataPack pack)
{
    pack.setName(QStringLiteral("playlist"));
    const st_MediaInfoStru &own = *record();
    pack.setValue(QStringLiteral("name"), own.name);
    pack.setValue(QStringLiteral("resourceid"), safeId());
    pack.setValue(QStringLiteral("width"), own.width);
    pack.setValue(QStringLiteral("height"), own.height);
    pack.setValue(QStringLiteral("playtime"), own.duration);
    pack.setValue(QStringLiteral("matchingSystemTime"), m_matchingSystemTime);
    for (Entry entry : entries()) {
        const std::shared_ptr<OvMediaItemBase> item = itemOf(entry.resourceid);
        entry.path = item ? item->path() : QString();
        OvDataPack child;
        entry.pack(child);
        pack.appendChild(child);
    }
}

void OvPlayListMediaItem::updateFromPack(const OvDataPack &pack)
{
    OvDataPack own;
    toPack(own);
    if (!own.differs(pack))
        return;
    st_PlayListParam param;
    param.unpack(pack);
    // Run here only: the pack came from a peer or the loader already.
    OvMediaCommands::instance()->playListSetting(safeId(), param, 0);
}

QPixmap OvPlayListMediaItem::ownPicture(const QString &guid)
{
    const QPixmap kept = OvMediaManager::instance()->projectPicture(guid);
    return kept.isNull() ? QPixmap(QString::fromLatin1(kFallbackIcon)) : kept;
}

QImage OvPlayListMediaItem::collageOf(const QStringList &paths)
{
    // Each file once, ordered by its path.
    QMap<QString, QImage> pictures;
    for (const QString &path : paths) {
        if (pictures.contains(path))
            continue;
        const QImage picture = OvThumbnailGetter::instance()->thumbnailOfPath(path);
        if (!picture.isNull())
            pictures.insert(path, picture);
    }
    return OvThumbnailManager::composeGrid(pictures.values(), 0);
}

void OvPlayListMediaItem::requestThumbnail()
{
    if (!buildsThumbnailsHere()) {
        qCDebug(lcMedia) << "Play list" << safeId() << "leaves its thumbnail to the leading station";
        return;
    }
    QStringList paths;
    for (const Entry &entry : entries())
        if (const std::shared_ptr<OvMediaItemBase> item = itemOf(entry.resourceid))
            if (!item->path().isEmpty())
                paths.append(item->path());
    const QString guid = safeId();
    // The pictures are read and laid out away from the main thread; the
    // result goes through the update-thumbnail command, which finds the play
    // list again by its GUID (a play list removed meanwhile gets nothing).
    collagePool().addTask([paths, guid] {
        const QImage collage = collageOf(paths);
        InvokerHelper::instance()->invokeAction([collage, guid] {
            const QPixmap picture = collage.isNull() ? ownPicture(guid) : QPixmap::fromImage(collage);
            OvMediaCommands::instance()->updateThumbnail(guid, picture, OvMediaCommands::defaultSyncFlags);
        });
    });
}

OvThreadPool &OvPlayListMediaItem::collagePool()
{
    static OvThreadPool pool(1);
    return pool;
}

void OvPlayListMediaItem::onInitStateChanged(OvCoreMediaCreator *, int &)
{
    recomputeDuration();
    for (const Entry &entry : entries())
        if (const std::shared_ptr<OvMediaItemBase> item = itemOf(entry.resourceid))
            takeSizeFrom(item.get());
    scheduleSourceCheck();
}

void OvPlayListMediaItem::onSourceStateChanged(OvCoreMediaCreator *, int &)
{
    scheduleSourceCheck();
}

void OvPlayListMediaItem::scheduleSourceCheck()
{
    QPointer<OvPlayListMediaItem> self(this);
    InvokerHelper::instance()->invokeAction([self] {
        if (self)
            self->checkSources();
    });
}

void OvPlayListMediaItem::checkSources()
{
    bool missing = false;
    for (const Entry &entry : entries()) {
        const std::shared_ptr<OvMediaItemBase> item = itemOf(entry.resourceid);
        if (item && (item->sourceState() == SS_Missing || item->initState() == IS_Failed))
            missing = true;
    }
    setSourceState(missing ? SS_Missing : SS_Present);
}
