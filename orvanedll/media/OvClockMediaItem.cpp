#include "media/OvClockMediaItem.h"

#include "media/OvMediaLog.h"
#include "media/OvMediaTypeTable.h"

#include "clock/OvSyncClock.h"

#include <QCoreApplication>

OvClockMediaItem::OvClockMediaItem(const QString &id)
    : OvCoreImageMediaItemBase(MT_NumClock, id, QCoreApplication::translate("OvClockMediaItem", "数字时钟"))
    , m_clock(std::dynamic_pointer_cast<st_ClockMediaStru>(record()))
{
    if (!m_clock) {
        qCWarning(lcMedia, "clock %s: no clock record maker", qPrintable(id));
        m_clock = std::make_shared<st_ClockMediaStru>();
    }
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
    fitToText();
    record()->width = m_clock->_iWidth;
    record()->height = m_clock->_iHeight;
    record()->duration = liveDurationMs;
    setTypeId(OvMediaTypeTable::typeId(MT_NumClock));
    setIconPath(OvMediaTypeTable::iconPath(MT_NumClock));
    setTypeColor(QColor(118, 188, 177, 255));
    m_picture.apply(*m_clock);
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
    const QSize size = OvClockPicture::clockSize(*m_clock, clockText());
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
