#include "media/OvImageMediaItem.h"

#include "media/OvMediaCommands.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaManager.h"
#include "media/OvMediaMessages.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvPictureOptimize.h"
#include "media/OvProgramFileItemBase.h"

#include "interfaces/IOrvaneFile.h"
#include "invoker/InvokerHelper.h"
#include "md5cache/OvMD5CacheManager.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPointer>

static const OvMediaTypeRegistration pictureItemMaker(MT_Picture, &OvImageMediaItem::createFromPack);

OvImageMediaItem::OvImageMediaItem(const QString &id, const QString &path)
    : OvFileMediaItem(MT_Picture, id, path)
    , m_image(std::dynamic_pointer_cast<st_ImageMediaStru>(record()))
{
    // The record comes from the picture kind's record maker; should that be
    // missing, the item still works on its own typed record.
    if (!m_image) {
        qCWarning(lcMedia, "picture %s: no picture record maker", qPrintable(path));
        m_image = std::make_shared<st_ImageMediaStru>();
    }
    m_image->bPictureOpt = false;
}

OvImageMediaItem::~OvImageMediaItem()
{
    OvSafeObject::invalidate(this);
    releaseAllCores();
}

OvImageMediaItem *OvImageMediaItem::create(OvMediaGroup *group, const QString &id, const QString &path, qint64 size)
{
    auto *item = new OvImageMediaItem(id, path);
    OvPictureOptimize *optimiser = OvPictureOptimize::instance();
    if (OvConfiger::instance()->getConfigBool(QStringLiteral("ImageOptimize")) && optimiser->needsOptimize(path)) {
        item->setPictureOptRaw(true);
        const QSize target = optimiser->targetSize();
        OvMediaCommands::instance()->optimizeOneImage(id, true, target.width(), target.height(), 0);
    }
    item->record()->size = size >= 0 ? size : QFileInfo(path).size();
    item->setName(QFileInfo(path).fileName(), false);
    if (group)
        group->addChild(item, -1, false);
    return item;
}

OvMediaItemBase *OvImageMediaItem::createFromPack(OvDataPack pack)
{
    st_ImageMediaStru saved;
    saved.unpack(pack);
    auto *item = new OvImageMediaItem(saved.resourceid, saved.path);
    item->record()->width = saved.width;
    item->record()->height = saved.height;
    item->setOptSize(saved.optWidth, saved.optHeight);
    if (saved.bPictureOpt) {
        item->setPictureOptRaw(true);
        if (!QFileInfo::exists(item->optimizedPath()) && QFileInfo::exists(saved.path))
            OvMediaCommands::instance()->optimizeOneImage(saved.resourceid, true, saved.optWidth, saved.optHeight, 0);
    }
    return item;
}

void OvImageMediaItem::setOptSize(int width, int height)
{
    m_image->optWidth = width;
    m_image->optHeight = height;
}

QString OvImageMediaItem::optimizedPath() const
{
    OvPictureOptimize *optimiser = OvPictureOptimize::instance();
    QSize target = optSize();
    if (target.width() <= 0 || target.height() <= 0)
        target = optimiser->targetSize();
    return optimiser->copyPath(filePath(), target);
}

QString OvImageMediaItem::playedPath() const
{
    if (pictureOptEnabled()) {
        const QString copy = optimizedPath();
        if (!copy.isEmpty() && QFileInfo::exists(copy))
            return copy;
    }
    return filePath();
}

bool OvImageMediaItem::initialize()
{
    st_ImageMediaStru facts;
    {
        QReadLocker lock(readWriteLock());
        static_cast<st_MediaInfoStru &>(facts) = *record();
        facts.bPictureOpt = m_image->bPictureOpt;
    }
    const QFileInfo own(facts.path);
    const QString chosen = playedPath();
    if (own.isDir() || (!own.exists() && !QFileInfo::exists(chosen))) {
        qCInfo(lcMedia, "picture missing: %s", qPrintable(facts.path));
        setSourceState(SS_Missing);
        setInitState(IS_Failed);
        return true;
    }
    if (own.exists()) {
        OvMD5CacheEntry entry;
        OvMD5CacheManager::instance()->updateEntry(facts.path, entry);
    }
    announceOptChange();
    facts.duration = 60000;
    facts.aspect = 1.0f;
    // The header gives the size without decoding the pixels.
    const QSize size = QImageReader(chosen).size();
    if (!facts.bPictureOpt) {
        if (size.width() > 0)
            facts.width = size.width();
        if (size.height() > 0)
            facts.height = size.height();
    }
    publish(facts, IS_Ready);
    return true;
}

long OvImageMediaItem::openCore(IOrvaneRenderObject *core)
{
    auto *file = dynamic_cast<IOrvaneFile *>(core);
    if (!file)
        return 1;
    return file->OpenFile(wide(playedPath()).c_str());
}

void OvImageMediaItem::announceOptChange()
{
    // The item travels as a borrowed pointer, which the bus hands over only
    // by a direct call on the receivers' (main) thread.
    QPointer<OvImageMediaItem> self(this);
    InvokerHelper::instance()->invokeAction([self] {
        if (self)
            OvMsgEngine::instance()->sendPointer(OvMediaMessage::PictureOptChanged, static_cast<void *>(self.data()),
                                                 false);
    });
}

void OvImageMediaItem::setPictureOpt(bool on)
{
    m_image->bPictureOpt = on;
    const QString chosen = on ? optimizedPath() : filePath();
    st_MediaInfoStru facts;
    QSize size;
    if (readMediaFacts(chosen, facts) && facts.iVideoNum > 0)
        size = QSize(facts.width, facts.height);
    else
        // Without the player core's reader (a program running without
        // playback) the header still gives the size: a copy found already
        // made, which no job reports, would otherwise leave the item with
        // the size of the picture it replaces.
        size = QImageReader(chosen).size();
    {
        QWriteLocker lock(readWriteLock());
        if (size.width() > 0)
            record()->width = size.width();
        if (size.height() > 0)
            record()->height = size.height();
    }
    OvMediaManager::instance()->refreshPrePlanFileSizes(this);
    announceOptChange();
    emit pitureOptChangeSignal(on);
    if (!OvSafeObjectRegistry::instance()->isAlive(this))
        return;
    for (OvProgramSingleFileItem *fileItem : programFileUsers<OvProgramSingleFileItem>())
        fileItem->renewCore();
}
