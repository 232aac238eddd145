#include "media/OvClockMediaItem.h"

#include "media/OvMediaLog.h"
#include "media/OvMediaTypeTable.h"

#include "clock/OvSyncClock.h"

#include <QCoreApplication>

#include <mutex>

namespace {

// The time a clock's size is measured at. Each conversion of a time to local
// time has the C library look at the zone file again, and a project opening
// thousands of clocks sizes them all within a second or two; so the local
// offset is taken once a second and the time carried at that fixed offset.
// The text sets the size (a zone name in a format is measured as its offset).
QDateTime sizingTime()
{
    static std::mutex lock;
    static qint64 second = -1;
    static int offset = 0;
    const qint64 now = OvSyncClock::instance()->currentMSecsSinceEpoch();
    std::lock_guard<std::mutex> guard(lock);
    if (now / 1000 != second) {
        second = now / 1000;
        offset = QDateTime::fromMSecsSinceEpoch(now, Qt::LocalTime).offsetFromUtc();
    }
    return QDateTime::fromMSecsSinceEpoch(now, Qt::OffsetFromUTC, offset);
}

} // namespace

OvClockMediaItem::OvClockMediaItem(const QString &id, const st_ClockMediaStru *settings)
    : OvCoreImageMediaItemBase(MT_NumClock, id, QCoreApplication::translate("OvClockMediaItem", "数字时钟"))
    , m_clock(std::dynamic_pointer_cast<st_ClockMediaStru>(record()))
{
    if (!m_clock) {
        qCWarning(lcMedia, "clock %s: no clock record maker", qPrintable(id));
        m_clock = std::make_shared<st_ClockMediaStru>();
    }
    if (settings)
        *m_clock = *settings;
    else
        setNewClockDefaults();
    fitToText();
    m_clock->width = m_clock->_iWidth;
    m_clock->height = m_clock->_iHeight;
    setTypeId(OvMediaTypeTable::typeId(MT_NumClock));
    setIconPath(OvMediaTypeTable::iconPath(MT_NumClock));
    setTypeColor(QColor(118, 188, 177, 255));
    m_picture.apply(*m_clock);
}

void OvClockMediaItem::setNewClockDefaults()
{
    // A new clock: date and time on one line in white 40-point text.
    m_clock->_prefixStr.clear();
    QFont font(QStringLiteral("微软雅黑"));
    font.setWeight(20);
    font.setPointSize(40);
    font.setBold(false);
    m_clock->font = font;
    m_clock->_fmtOfDate = QCoreApplication::translate("OvClockMediaItem", "yyyy年MM月dd日");
    m_clock->_fmtOfTime = QStringLiteral(" hh:mm:ss");
    m_clock->_color = Qt::white;
    m_clock->_bkgColor = QColor(0, 0, 0, 0);
    m_clock->_bHalfDay = false;
    m_clock->_bLunarDate = false;
    m_clock->duration = liveDurationMs;
}

OvClockMediaItem::~OvClockMediaItem()
{
    OvSafeObject::invalidate(this);
    releaseAllCores();
}

QString OvClockMediaItem::clockText() const
{
    return OvClockPicture::clockText(*m_clock, OvSyncClock::instance()->currentDateTime());
}

void OvClockMediaItem::fitToText()
{
    const QSize size = OvClockPicture::clockSize(*m_clock, OvClockPicture::clockText(*m_clock, sizingTime()));
    // Once the width settles, program files are no longer refitted.
    if (size.width() == m_clock->_iWidth)
        m_sizeChanged = false;
    m_clock->_iWidth = size.width();
    m_clock->_iHeight = size.height();
}

void OvClockMediaItem::applyClockInfo(const st_ClockMediaStru &settings)
{
    *m_clock = settings;
    fitToText();
    m_clock->width = m_clock->_iWidth;
    m_clock->height = m_clock->_iHeight;
    m_picture.apply(*m_clock);
    applyToProgramFileUsers(m_sizeChanged);
}

void OvClockMediaItem::updateFromPack(const OvDataPack &pack)
{
    OvDataPack present;
    toPack(present);
    if (!pack.differs(present))
        return;
    st_ClockMediaStru read;
    read.unpack(pack);
    applyClockInfo(read);
    setName(read.name, true);
}

QImage OvClockMediaItem::currentImage(IOrvaneRenderObject *, bool)
{
    return m_drawEnabled ? m_picture.currentImage() : QImage();
}
