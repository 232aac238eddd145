#include "media/OvSimulateClockMediaItem.h"

#include "media/OvAnalogClockPainter.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"
#include "media/OvPushWhenNew.h"

#include "clock/OvSyncClock.h"
#include "interfaces/MemoryImageRequest.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTimer>

static const OvMediaTypeRegistration simulateClockItemMaker(MT_SimulateClock,
                                                            &OvSimulateClockMediaItem::createFromPack);

namespace {

enum FontState : int { Bold = 1, Italic = 2, Underline = 4 };

// A colour as one signed 32-bit ARGB word in decimal, as peers read it.
QString colourText(const QColor &colour)
{
    return QString::number(qint32(colour.rgba()));
}

QColor colourFrom(const QVariant &text, const QColor &fallback)
{
    bool ok = false;
    const qint64 value = text.toString().toLongLong(&ok);
    if (!ok || value < INT32_MIN || value > UINT32_MAX)
        return fallback;
    return QColor::fromRgba(quint32(value));
}

} // namespace

OvSimulateClockMediaItem::OvSimulateClockMediaItem(const QString &guid)
    : OvCoreImageMediaItemBase(MT_SimulateClock, guid,
                               QCoreApplication::translate("OvSimulateClockMediaItem", "模拟时钟"))
{
    setTypeId(OvMediaTypeTable::typeId(MT_SimulateClock));
    setIconPath(QStringLiteral(":/mediaitem/Resources/mediaItem/icon_clock.png"));
    setTypeColor(QColor(161, 153, 122, 255));
    record()->width = pictureSide;
    record()->height = pictureSide;
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, [this] { m_redraw = true; });
    m_timer->start(redrawPeriodMs);
    setInitState(IS_Ready);
}

OvSimulateClockMediaItem::~OvSimulateClockMediaItem()
{
    OvSafeObject::invalidate(this);
    releaseAllCores();
}

OvSimulateClockMediaItem *OvSimulateClockMediaItem::create(OvMediaGroup *group, const QString &guid)
{
    auto *item = new OvSimulateClockMediaItem(guid);
    if (group)
        group->addChild(item, -1, false);
    return item;
}

OvMediaItemBase *OvSimulateClockMediaItem::createFromPack(OvDataPack pack)
{
    auto *item = new OvSimulateClockMediaItem(pack.value(QStringLiteral("resourceid")).toString());
    item->applyClockInfo(readLook(pack));
    const QString name = pack.value(QStringLiteral("name")).toString();
    if (!name.isEmpty())
        item->setName(name, true);
    return item;
}

void OvSimulateClockMediaItem::writeLook(OvDataPack &pack, const Look &look)
{
    const int fontState = (look.font.bold() ? Bold : 0) | (look.font.italic() ? Italic : 0) |
                          (look.font.underline() ? Underline : 0);
    pack.setValue(QStringLiteral("s_family"), look.font.family());
    pack.setValue(QStringLiteral("s_pointSize"), QString::number(look.font.pointSize()));
    pack.setValue(QStringLiteral("s_fontState"), QString::number(fontState));
    pack.setValue(QStringLiteral("s_fontColor"), colourText(look.fontColor));
    pack.setValue(QStringLiteral("s_backColor"), colourText(look.backColor));
    pack.setValue(QStringLiteral("s_fixedText"), look.fixedText);
    pack.setValue(QStringLiteral("s_hourHandColor"), colourText(look.hourHandColor));
    pack.setValue(QStringLiteral("s_minuteHandColor"), colourText(look.minuteHandColor));
    pack.setValue(QStringLiteral("s_minutePointColor"), colourText(look.minutePointColor));
    pack.setValue(QStringLiteral("s_secondHandColor"), colourText(look.secondHandColor));
    pack.setValue(QStringLiteral("s_secondPointColor"), colourText(look.secondPointColor));
    pack.setValue(QStringLiteral("s_state"), QString::number(look.state));
}

OvSimulateClockMediaItem::Look OvSimulateClockMediaItem::readLook(const OvDataPack &pack)
{
    Look look;
    const auto value = [&pack](const QString &key) { return pack.value(key); };
    const QString family = value(QStringLiteral("s_family")).toString();
    if (!family.isEmpty())
        look.font.setFamily(family);
    bool ok = false;
    const int points = value(QStringLiteral("s_pointSize")).toString().toInt(&ok);
    // Sizes from peers and files are kept to what a dial can show.
    if (ok && points > 0 && points <= 400)
        look.font.setPointSize(points);
    const int fontState = value(QStringLiteral("s_fontState")).toString().toInt();
    look.font.setBold(fontState & Bold);
    look.font.setItalic(fontState & Italic);
    look.font.setUnderline(fontState & Underline);
    look.fontColor = colourFrom(value(QStringLiteral("s_fontColor")), look.fontColor);
    look.backColor = colourFrom(value(QStringLiteral("s_backColor")), look.backColor);
    if (pack.contains(QStringLiteral("s_fixedText")))
        look.fixedText = value(QStringLiteral("s_fixedText")).toString();
    look.hourHandColor = colourFrom(value(QStringLiteral("s_hourHandColor")), look.hourHandColor);
    look.minuteHandColor = colourFrom(value(QStringLiteral("s_minuteHandColor")), look.minuteHandColor);
    look.minutePointColor = colourFrom(value(QStringLiteral("s_minutePointColor")), look.minutePointColor);
    look.secondHandColor = colourFrom(value(QStringLiteral("s_secondHandColor")), look.secondHandColor);
    look.secondPointColor = colourFrom(value(QStringLiteral("s_secondPointColor")), look.secondPointColor);
    const int state = value(QStringLiteral("s_state")).toString().toInt(&ok);
    if (ok)
        look.state = state;
    return look;
}

void OvSimulateClockMediaItem::toPack(OvDataPack pack)
{
    OvMediaItemBase::toPack(pack);
    writeLook(pack, clockInfo());
}

void OvSimulateClockMediaItem::updateFromPack(const OvDataPack &pack)
{
    OvDataPack present;
    toPack(present);
    if (!pack.differs(present))
        return;
    applyClockInfo(readLook(pack));
    const QString name = pack.value(QStringLiteral("name")).toString();
    if (!name.isEmpty() && name != this->name())
        setName(name, true);
}

OvSimulateClockMediaItem::Look OvSimulateClockMediaItem::clockInfo() const
{
    QMutexLocker lock(&m_lookMutex);
    return m_look;
}

void OvSimulateClockMediaItem::applyClockInfo(const Look &look)
{
    QMutexLocker lock(&m_lookMutex);
    m_look = look;
}

void OvSimulateClockMediaItem::pushImage(IOrvaneRenderObject *core, MemoryImageRequest *request)
{
    if (!request)
        return;
    if (keepsLastPicture(initState(), [this] { return m_redraw.exchange(false); }, *request))
        return;
    OvCoreImageMediaItemBase::pushImage(core, request);
}

QImage OvSimulateClockMediaItem::currentImage(IOrvaneRenderObject *, bool force)
{
    if (!m_redraw.exchange(false) && !force)
        return QImage();
    QImage picture(pictureSide, pictureSide, QImage::Format_ARGB32_Premultiplied);
    picture.fill(0);
    QPainter painter(&picture);
    OvAnalogClockPainter::paint(painter, clockInfo());
    painter.end();
    ++m_drawCount;
    return picture;
}
