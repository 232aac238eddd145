#include "media/OvFileMediaItem.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"
#include "media/OvVideoPlayerLoader.h"
#include "media/OvWideText.h"

#include "interfaces/FileInfo.h"
#include "interfaces/IOrvaneFile.h"
#include "filepath/OvFilePath.h"
#include "md5cache/OvMD5CacheManager.h"

#include <QFileInfo>

static const OvMediaTypeRegistration videoItemMaker(MT_Video, &OvFileMediaItem::createFromPack);
static const OvMediaTypeRegistration audioItemMaker(MT_Audio, &OvFileMediaItem::createFromPack);

namespace {

QString textOf(BSTR text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

} // namespace

OvFileMediaItem::OvFileMediaItem(const st_MediaInfoStru &source)
    : OvCoreFileMediaItemBase(source.type, source.resourceid, QString())
{
    st_MediaInfoStru &own = *record();
    own.path = source.path;
    own.size = source.size;
    own.interLacedMode = source.interLacedMode;
    own.iVideoNum = source.iVideoNum;
    own.bHdrToSdr = source.bHdrToSdr;
    setKindLook(source.type);
    if (source.type == MT_Video || source.type == MT_Picture) {
        own.width = source.width;
        own.height = source.height;
    }
    if (source.type == MT_Video)
        own.duration = source.duration;
    own.name = QFileInfo(source.path).fileName();
}

OvFileMediaItem::OvFileMediaItem(int type, const QString &id, const QString &path, qint64 size)
    : OvCoreFileMediaItemBase(type, id, QString())
{
    st_MediaInfoStru &own = *record();
    own.path = path;
    setKindLook(type);
    // Named after the file, cut as setName cuts.
    own.name = OvFilePath::fileName(path).left(maxNameLength);
    if (size >= 0) {
        own.size = size;
    } else {
        const QFileInfo file(path);
        own.size = file.isFile() ? file.size() : 0;
    }
    // The fingerprint is taken by initialize, on the pool thread.
    startInState(IS_Initialising);
}

OvFileMediaItem::~OvFileMediaItem()
{
    OvSafeObject::invalidate(this);
    releaseAllCores();
}

void OvFileMediaItem::setKindLook(int type)
{
    if (type != MT_Video && type != MT_Audio && type != MT_Picture)
        return;
    // Both texts from one look-up: every new file item comes this way.
    if (const OvMediaTypeTable::KindLook *look = OvMediaTypeTable::kindLook(type)) {
        setTypeId(look->typeId);
        setIconPath(look->iconPath);
    } else {
        setTypeId(QString());
        setIconPath(QString());
    }
    setTypeColor(type == MT_Audio ? QColor(101, 179, 233, 255) : QColor(0, 0, 0, 255));
}

OvFileMediaItem *OvFileMediaItem::create(OvMediaGroup *group, const QString &id, int type, const QString &path,
                                         qint64 size)
{
    // A known size spares the file's look-up.
    // The constructor names the item; a new item has no users to rename.
    auto *item = new OvFileMediaItem(type, id, path, size >= 0 ? size : QFileInfo(path).size());
    if (group)
        group->addChild(item, -1, false);
    return item;
}

OvMediaItemBase *OvFileMediaItem::createFromPack(OvDataPack pack)
{
    st_MediaInfoStru record;
    record.unpack(pack);
    return new OvFileMediaItem(record);
}

bool OvFileMediaItem::readMediaFacts(const QString &path, st_MediaInfoStru &facts)
{
    GetFileInfoFn reader = OvVideoPlayerLoader::instance()->fileInfoReader();
    if (!reader)
        return false;
    FILE_INFO info{};
    if (reader(path.toStdWString().c_str(), &info) < 0) {
        FreeFileInfoTexts(&info);
        return false;
    }
    facts.duration = info.duration;
    const int videoCount = qBound(0, int(info.videoCount), kFileInfoMaxStreams);
    if (videoCount > 0) {
        const FILE_VIDEO_INFO &video = info.video[0];
        if (video.codec)
            facts.videoCodec = textOf(video.codec);
        facts.width = video.width;
        facts.height = video.height;
        facts.aspect = video.pixelAspect < 0.001f ? 1.0f : video.pixelAspect;
    }
    facts.iVideoNum = videoCount;
    if (info.audioCount > 0 && info.audio[0].codec) {
        facts.audioCodec = textOf(info.audio[0].codec);
        facts.iSoundChannelNum = info.audio[0].channels;
    }
    FreeFileInfoTexts(&info);
    return true;
}

void OvFileMediaItem::publish(const st_MediaInfoStru &facts, int state)
{
    {
        QWriteLocker lock(readWriteLock());
        st_MediaInfoStru &own = *record();
        own.duration = facts.duration;
        own.videoCodec = facts.videoCodec;
        own.audioCodec = facts.audioCodec;
        own.width = facts.width;
        own.height = facts.height;
        own.aspect = facts.aspect;
        own.iVideoNum = facts.iVideoNum;
        own.iSoundChannelNum = facts.iSoundChannelNum;
    }
    // Observers react on this thread and read the record under the item's
    // read lock, so the state follows right after the record is complete.
    setInitState(state);
}

bool OvFileMediaItem::initialize()
{
    st_MediaInfoStru facts;
    QString source;
    int type = MT_None;
    {
        QReadLocker lock(readWriteLock());
        facts = *record();
        source = facts.path;
        type = facts.type;
    }
    const QFileInfo file(source);
    if (!file.exists() || file.isDir()) {
        // A developer line only: the library shows the item as missing, and a
        // peer's import of a folder this station lacks would write one line
        // per file, contended for by every pool thread.
        qCDebug(lcMedia, "media file missing: %s", qPrintable(source));
        setSourceState(SS_Missing);
        return true;
    }
    OvMD5CacheEntry entry;
    if (!OvMD5CacheManager::instance()->updateEntry(source, entry))
        qCWarning(lcMedia, "no fingerprint for %s", qPrintable(source));
    if (!readMediaFacts(source, facts))
        qCWarning(lcMedia, "no media information for %s", qPrintable(source));
    if (type == MT_Audio)
        facts.width = facts.height = 0;
    else if (type == MT_Picture)
        facts.duration = 60000;
    publish(facts, IS_Ready);
    return true;
}

long OvFileMediaItem::openCore(IOrvaneRenderObject *core)
{
    auto *file = dynamic_cast<IOrvaneFile *>(core);
    if (!file)
        return 1;
    return file->OpenFile(OvWideText(filePath()).c_str());
}

QString OvFileMediaItem::filePath() const
{
    return record()->path;
}

void OvFileMediaItem::mediaSize(int &width, int &height) const
{
    width = record()->width;
    height = record()->height;
}

void OvFileMediaItem::updateFromPack(const OvDataPack &pack)
{
    const int type = pack.value(QStringLiteral("type")).toInt();
    st_MediaInfoStru incoming;
    incoming.unpack(pack);
    if (type == MT_Video
        && (incoming.interLacedMode != interLacedMode() || incoming.bHdrToSdr != hdrToSdr())) {
        setInterlacedMode(incoming.interLacedMode);
        setHdrToSdr(incoming.bHdrToSdr);
    }
    if (incoming.name != name())
        setName(incoming.name, true);
    if (incoming.path != record()->path) {
        setPath(incoming.path);
        if (!QFileInfo::exists(incoming.path))
            setSourceState(SS_Missing);
    }
}
