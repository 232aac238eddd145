#include "media/OvWordImageMediaItem.h"

#include "media/E_MediaType.h"
#include "media/OvMediaCommands.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvOfficeDispacher.h"
#include "media/OvOfficeServer.h"
#include "media/OvOfficeSettingsPage.h"
#include "media/OvOfficeTransfer.h"
#include "media/OvWordPages.h"

#include "md5cache/OvMD5CacheManager.h"

#include <QElapsedTimer>
#include <QTimer>


static const OvMediaTypeRegistration wordItemMaker(MT_Word, &OvWordImageMediaItem::createFromPack);

OvWordImageMediaItem::OvWordImageMediaItem(const QString &id, const QString &path, OvOfficeServer *hub,
                                           OvMD5CacheManager *cache)
    : OvOfficeMedia(MT_Word, id, path), m_hub(hub), m_cache(cache)
{
    setTypeId(QStringLiteral("ovmedia/word"));
}

OvWordImageMediaItem::OvWordImageMediaItem(const QString &id, const QString &path)
    : OvWordImageMediaItem(id, path, OvOfficeServer::instance(), OvMD5CacheManager::instance())
{
}

OvWordImageMediaItem::~OvWordImageMediaItem()
{
    // No core object may pull a picture from the engine once it is gone.
    releaseAllCores();
}

OvMediaItemBase *OvWordImageMediaItem::createFromPack(OvDataPack pack)
{
    st_OfficeMediaStru read;
    read.unpack(pack);
    auto *item = new OvWordImageMediaItem(pack.value(QStringLiteral("resourceid")).toString(), read.path);
    item->applySettings(read.autoPlay, read.timeInterval, read.inverted);
    if (!read.name.isEmpty())
        item->setName(read.name, false);
    return item;
}

bool OvWordImageMediaItem::loadDocument()
{
    if (!OvOfficeMedia::loadDocument())
        return false;
    const QString folder = m_cache ? m_cache->officeCachePath(officeRecord()->path, QString()) : QString();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return failLoad(tr("打不开缓存文件"));
    m_folder = QDir(folder);
    if (OvWordPages::isConverted(m_folder)) {
        loadFirstPage();
        return true;
    }
    if (!m_hub)
        return failLoad(tr("文档转换服务未启动"));
    // A conversion running for the same folder is shared.
    m_conversion = m_hub->officeLink(OvOfficeTransfer::WordDocument, officeRecord()->path, folder, folder);
    connect(m_conversion.get(), &OvOfficeDispacher::transDone, this, &OvWordImageMediaItem::onConversionDone);
    return true;
}

void OvWordImageMediaItem::onConversionDone(int result, const QString &text)
{
    if (result != 0) {
        failLoad(text);
        return;
    }
    if (OvWordPages::isConverted(m_folder)) {
        loadFirstPage();
        return;
    }
    delete m_doneWait;
    m_doneWait = new QTimer(this);
    m_doneWait->setInterval(doneCheckMs);
    QElapsedTimer waited;
    waited.start();
    connect(m_doneWait, &QTimer::timeout, this, [this, waited] {
        if (OvWordPages::isConverted(m_folder)) {
            m_doneWait->stop();
            loadFirstPage();
        } else if (waited.elapsed() > doneWaitLimitMs) {
            m_doneWait->stop();
            failLoad(tr("文档转换未完成"));
        }
    });
    m_doneWait->start();
}

void OvWordImageMediaItem::loadFirstPage()
{
    delete m_firstPage;
    m_firstPage = new OvFirstPageLoader(m_folder, this);
    connect(m_firstPage, &OvFirstPageLoader::loaded, this, &OvWordImageMediaItem::onFirstPage);
    connect(m_firstPage, &OvFirstPageLoader::failed, this, [this](const QString &reason) { failLoad(reason); });
    m_firstPage->start();
}

void OvWordImageMediaItem::onFirstPage(const QImage &page)
{
    m_pageCount = OvWordPages::pageCount(m_folder);
    {
        QMutexLocker lock(&m_pictureLock);
        m_loadedPage = -1;
    }
    finishLoad(page.size());
    switchToPage(currentPage());
}

void OvWordImageMediaItem::applySettings(bool autoPlay, int intervalMs, bool inverted)
{
    setAutoPlay(autoPlay, intervalMs);
    setInverted(inverted);
}

void OvWordImageMediaItem::updateFromPack(const OvDataPack &pack)
{
    OvDataPack own;
    toPack(own);
    if (!pack.differs(own))
        return;
    st_OfficeMediaStru given;
    given.unpack(pack);
    // The Word setting command, run on this station only.
    OvMediaCommands::instance()->wordSetting(this, given.autoPlay, given.timeInterval, given.inverted, 0);
    if (!given.name.isEmpty() && given.name != name())
        setName(given.name, true);
}

QImage OvWordImageMediaItem::currentImage(IOrvaneRenderObject *, bool wantPixels)
{
    if (pageCount() == 0)
        return QImage();
    QMutexLocker lock(&m_pictureLock);
    const int page = currentPage();
    if (page != m_loadedPage) {
        m_loadedPage = page;
        m_previous = m_current;
        // A page that does not read gives an empty picture, unreported.
        m_current = QImage(OvWordPages::pagePath(m_folder, page)).convertToFormat(QImage::Format_RGB32);
        followPageSize(m_current.size());
    }
    if (m_current.isNull())
        return QImage();
    const QImage faded = fadedPage(m_previous, m_current, isInverted());
    if (!faded.isNull())
        return faded;
    if (m_delivered && !wantPixels)
        return QImage();
    m_delivered = true;
    if (!isInverted())
        return m_current;
    QImage inverted = m_current;
    inverted.invertPixels();
    return inverted;
}

bool OvWordImageMediaItem::showSettings(QWidget *parent)
{
    if (initState() != IS_Ready)
        return false;
    OvOfficeSettings chosen;
    if (!OvOfficeSettingsPage::instance()->edit(this, parent, chosen))
        return false;
    return OvMediaCommands::instance()->wordSetting(this, chosen.autoPlay, chosen.intervalMs, chosen.inverted,
                                                    userCommandFlags);
}
