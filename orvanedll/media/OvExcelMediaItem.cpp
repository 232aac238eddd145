#include "media/OvExcelMediaItem.h"

#include "media/E_MediaType.h"
#include "media/OvMediaCommands.h"
#include "media/OvMediaLog.h"
#include "media/OvOfficeDispacher.h"
#include "media/OvOfficeServer.h"
#include "media/OvOfficeTransfer.h"

#include "media/OvProgramFileItemBase.h"
#include "shell/OvShellExtensions.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"

#include "dialogs/OvDialogContentBase.h"
#include "dialogs/OvFrameDialog.h"
#include "md5cache/OvMD5CacheManager.h"

#include <QDataStream>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QThread>

OvExcelMediaItem::OvExcelMediaItem(const QString &id, const QString &path, OvOfficeServer *hub,
                                   OvMD5CacheManager *cache)
    : OvOfficeMedia(MT_Excel, id, path), m_hub(hub), m_cache(cache)
{
    setTypeId(QStringLiteral("ovmedia/excel"));
}

OvExcelMediaItem::OvExcelMediaItem(const QString &id, const QString &path)
    : OvExcelMediaItem(id, path, OvOfficeServer::instance(), OvMD5CacheManager::instance())
{
}

OvExcelMediaItem::~OvExcelMediaItem()
{
    // No core object may pull a picture from the engine once it is gone.
    releaseAllCores();
}

bool OvExcelMediaItem::loadDocument()
{
    if (m_firstLoad)
        m_firstLoad = false;
    else {
        QMutexLocker lock(&m_pictureLock);
        m_settings.pageSize = QSize(-1, -1);
    }
    if (!OvOfficeMedia::loadDocument())
        return false;
    const QString cachePath = m_cache ? m_cache->officeCachePath(officeRecord()->path, QString()) : QString();
    if (cachePath.isEmpty())
        return failLoad(tr("打不开缓存文件"));
    ExcelSheetImage cached;
    if (cached.readFile(cachePath) && cached.isComplete()) {
        {
            QMutexLocker lock(&m_pictureLock);
            m_sheet = cached;
        }
        return buildPages();
    }
    if (!m_hub)
        return failLoad(tr("表格转换服务未启动"));
    m_conversion = m_hub->officeLink(OvOfficeTransfer::Spreadsheet, officeRecord()->path, cachePath, cachePath);
    QPointer<OvExcelMediaItem> self(this);
    connect(m_conversion.get(), &OvOfficeDispacher::transDone, this,
            [this, cachePath](int result, const QString &text) { onConversionDone(result, text, cachePath); });
    return true;
}

void OvExcelMediaItem::onConversionDone(int result, const QString &text, const QString &cachePath)
{
    if (result == 1) {
        failLoad(text);
        return;
    }
    QFile file(cachePath);
    if (!file.open(QIODevice::ReadOnly)) {
        failLoad(tr("打不开缓存文件"));
        return;
    }
    ExcelSheetImage converted;
    if (!converted.read(&file) || !converted.isComplete()) {
        failLoad(tr("缓存文件无效"));
        return;
    }
    {
        QMutexLocker lock(&m_pictureLock);
        m_sheet = converted;
    }
    buildPages();
}

bool OvExcelMediaItem::buildPages()
{
    QSize pictureSize;
    {
        QMutexLocker lock(&m_pictureLock);
        if (m_settings.pageSize.width() == -1)
            m_settings.pageSize = QSize(m_sheet.image.width(), qMin(m_sheet.image.height(), defaultPageHeight));
        makePages();
        pictureSize = m_settings.pictureSize();
    }
    if (m_extent != 0)
        return finishLoad(pictureSize);
    return failLoad(tr("页数为0!"));
}

void OvExcelMediaItem::makePages()
{
    m_pager = makeExcelPager(m_sheet, m_settings, isInverted());
    m_extent = m_pager.isEmpty() ? 0 : m_pager.length;
    int count = m_extent;
    if (!m_settings.turn)
        count = excelScrollPageCount(m_pager, m_settings.pageSize.height(), m_sheet.image.height());
    m_pageCount = count;
    m_lastRendered = -1;
    m_currentPage = 0;
    queueSwitchTo(0);
}

void OvExcelMediaItem::queueSwitchTo(int page)
{
    // One pending page change per item, run on the item's thread if it lives.
    if (m_switchQueued.exchange(true))
        return;
    QPointer<OvExcelMediaItem> self(this);
    QMetaObject::invokeMethod(this, [self, page] {
        if (!self)
            return;
        self->m_switchQueued = false;
        self->switchToPage(page);
    }, Qt::QueuedConnection);
}

void OvExcelMediaItem::reload()
{
    if (initState() == IS_Initialising)
        return;
    setInitState(IS_Initialising);
    loadDocument();
}

void OvExcelMediaItem::readExtraSettings(QDataStream &stream)
{
    ExcelClipInfo read = sheetSettings();
    stream >> read;
    if (stream.status() != QDataStream::Ok) {
        qCWarning(lcMedia) << "spreadsheet settings damaged; the defaults stay";
        return;
    }
    QMutexLocker lock(&m_pictureLock);
    m_settings = read;
}

void OvExcelMediaItem::writeExtraSettings(QDataStream &stream) const
{
    stream << sheetSettings();
}

ExcelClipInfo OvExcelMediaItem::sheetSettings() const
{
    QMutexLocker lock(&m_pictureLock);
    return m_settings;
}

int OvExcelMediaItem::currentPage() const
{
    if (m_settings.turn)
        return OvOfficeMedia::currentPage();
    const int height = m_settings.pageSize.height();
    return height > 0 ? m_currentPage / height : 0;
}

void OvExcelMediaItem::setPage(int index)
{
    if (m_settings.turn) {
        OvOfficeMedia::setPage(index);
        return;
    }
    const int count = pageCount();
    const int page = count > 0 ? qBound(0, index, count - 1) : 0;
    {
        QMutexLocker lock(&m_pictureLock);
        m_currentPage = page * qMax(1, m_settings.pageSize.height());
    }
    switchToPage(page);
}

void OvExcelMediaItem::nextPage()
{
    if (m_settings.turn) {
        OvOfficeMedia::nextPage();
        return;
    }
    {
        QMutexLocker lock(&m_pictureLock);
        if (m_extent == 0)
            return;
        m_currentPage = (m_currentPage + m_settings.pageSize.height()) % m_extent;
    }
    switchToPage(currentPage());
}

void OvExcelMediaItem::previousPage()
{
    if (m_settings.turn) {
        OvOfficeMedia::previousPage();
        return;
    }
    {
        QMutexLocker lock(&m_pictureLock);
        if (m_extent == 0)
            return;
        const int step = m_settings.pageSize.height() % m_extent;
        m_currentPage = (m_currentPage + m_extent - step) % m_extent;
    }
    switchToPage(currentPage());
}

bool OvExcelMediaItem::showSettings(QWidget *parent)
{
    if (initState() != IS_Ready) {
        qCWarning(lcMedia) << "spreadsheet settings: the document is not loaded" << name();
        return false;
    }
    const QString title = tr("Excel设置");
    QWidget *content = OvShellExtensions::shared().createContent(QStringLiteral("OvExcelClipper"), nullptr);
    auto *body = qobject_cast<OvDialogContentBase *>(content);
    if (!body) {
        delete content;
        qCWarning(lcMedia) << "spreadsheet settings: this build has no page clipper";
        return false;
    }
    body->setParam(this);
    OvFrameDialog dialog(title, body, OvFrameDialog::Ok | OvFrameDialog::Cancel, parent);
    dialog.setDefaultButton(OvFrameDialog::Ok);
    if (dialog.exec() != OvFrameDialog::Ok)
        return false;
    ExcelClipSetting chosen;
    body->getParam(&chosen);
    return OvMediaCommands::instance()->excelSetting(this, chosen.autoPlay, chosen.timeInterval, chosen.inverted,
                                                     chosen.clip, OvMediaCommands::defaultSyncFlags);
}

ExcelSheetImage OvExcelMediaItem::sheetImage() const
{
    QMutexLocker lock(&m_pictureLock);
    return m_sheet;
}

int OvExcelMediaItem::scrollPosition() const
{
    QMutexLocker lock(&m_pictureLock);
    return m_currentPage;
}

QSize OvExcelMediaItem::canvasSize()
{
    for (OvProgramFileItemBase *user : programFileUsers<OvProgramFileItemBase>()) {
        if (user->renderCount() == 0)
            continue;
        float width = 0, height = 0;
        OvPointRectGeometry::sideLengths(user->getRenderRectAt(0)->dstRect(), width, height);
        return QSize(int(width), int(height));
    }
    return QSize(-1, -1);
}

void OvExcelMediaItem::applyClipSettings(const ExcelClipInfo &settings)
{
    {
        QMutexLocker lock(&m_pictureLock);
        m_settings = settings;
        officeRecord()->width = settings.pictureSize().width();
        officeRecord()->height = settings.pictureSize().height();
        makePages();
    }
    applyToProgramFileUsers(false);
}

void OvExcelMediaItem::updateFromPack(const OvDataPack &pack)
{
    OvDataPack own;
    toPack(own);
    if (!pack.differs(own))
        return;
    st_OfficeMediaStru given;
    given.unpack(pack);
    ExcelClipInfo settings = sheetSettings();
    const QByteArray stored = QByteArray::fromBase64(pack.value(QStringLiteral("excelStream")).toString().toLatin1());
    if (!stored.isEmpty()) {
        QDataStream stream(stored);
        ExcelClipInfo read = settings;
        stream >> read;
        if (stream.status() == QDataStream::Ok)
            settings = read;
    }
    // The spreadsheet setting command, kept on this station (sync flags 0).
    OvMediaCommands::instance()->excelSetting(this, given.autoPlay, given.timeInterval, given.inverted, settings, 0);
    if (given.name != name())
        setName(given.name, true);
}

QImage OvExcelMediaItem::currentImage(IOrvaneRenderObject *, bool wantPixels)
{
    if (pageCount() == 0)
        return QImage();
    QMutexLocker lock(&m_pictureLock);
    if (m_pager.isEmpty())
        return QImage();
    if (!m_settings.turn) {
        const int before = currentPage();
        if (m_settings.pageSize.height() < m_extent - m_settings.endLength) {
            m_currentPage = (m_currentPage + m_settings.speed) % m_extent;
            const int now = currentPage();
            if (now != before)
                queueSwitchTo(now);
            m_current = m_pager.frameAt(m_currentPage);
        } else {
            if (m_delivered && !wantPixels)
                return QImage();
            m_delivered = true;
            m_current = m_pager.frameAt(m_currentPage);
        }
        return m_current;
    }
    const int page = OvOfficeMedia::currentPage();
    if (page != m_lastRendered) {
        m_lastRendered = page;
        m_previous = m_current;
        if (page < 0 || page >= pageCount())
            return QImage();
        m_current = m_pager.frameAt(page);
        m_blend = QImage(m_current.size(), QImage::Format_ARGB32);
        const QSize size = m_current.size();
        if (size != QSize(officeRecord()->width, officeRecord()->height)) {
            officeRecord()->width = size.width();
            officeRecord()->height = size.height();
            QPointer<OvExcelMediaItem> self(this);
            QMetaObject::invokeMethod(this, [self] {
                if (self)
                    self->applyToProgramFileUsers(false);
            }, Qt::QueuedConnection);
        }
    }
    if (isSwitching() && !m_previous.isNull()) {
        const double progress = switchProgress();
        m_blend.fill(Qt::transparent);
        QPainter painter(&m_blend);
        painter.setOpacity(1.0 - progress);
        painter.drawImage(0, 0, m_previous);
        painter.setOpacity(progress);
        painter.drawImage(0, 0, m_current);
        painter.end();
        return m_blend;
    }
    if (!m_delivered || wantPixels) {
        m_delivered = true;
        return m_current;
    }
    return QImage();
}
