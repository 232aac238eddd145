#include "control/protocols/OvDispanelProtocol.h"

#include "control/devices/OvControlDev.h"
#include "control/devices/OvProtocolExtraction.h"
#include "displays/OvMonitorManager.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaManager.h"
#include "screen/OvScreenDetector.h"

#include <QDateTime>
#include <QScreen>
#include <QThread>
#include <QTimer>

namespace {

const QByteArray head = QByteArray::fromHex("aa");
const QByteArray tail = QByteArray::fromHex("cc33c33c");

constexpr int background = 1;
constexpr int emptySlot = 4;
constexpr int shownSlot = 5;

int barColour(int load)
{
    return load >= 90 ? 4 : load >= 70 ? 3 : 2;
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// OvDeviceMediaItem: the capture inputs.
constexpr int captureItemType = 0x20;

QList<QSize> captureItemSizes()
{
    QList<QSize> sizes;
    for (OvMediaItemBase *item : OvMediaManager::instance()->mediaItemsOfType(captureItemType)) {
        const std::shared_ptr<st_MediaInfoStru> record = item ? item->record() : nullptr;
        if (record)
            sizes << QSize(record->width, record->height);
    }
    return sizes;
}

QList<QSize> secondaryDisplaySizes()
{
    QList<QSize> sizes;
    for (const st_SystemDisplayStru &display : OvMonitorManager::instance()->systemDisplays()) {
        if (!display.primary)
            sizes << QSize(display.desktopRect[2] - display.desktopRect[0], display.desktopRect[3] - display.desktopRect[1]);
    }
    return sizes;
}

} // namespace

OvDispanelProtocol::Sources &OvDispanelProtocol::sources()
{
    static Sources shared{&captureItemSizes, &secondaryDisplaySizes};
    return shared;
}

OvDispanelProtocol::OvDispanelProtocol(OvControlDev *device)
    : OvDevProtocol(device), m_startTime(QDateTime::currentSecsSinceEpoch())
{
    if (device)
        connect(device, &OvControlDev::deviceStateChanged, this, &OvDispanelProtocol::onDeviceStateChanged);
    if (OvScreenDetector *detector = OvScreenDetector::instance()) {
        connect(detector, &OvScreenDetector::screenCountChanged, this, &OvDispanelProtocol::screenChanged);
        connect(detector, &OvScreenDetector::screenWorkSizeChanged, this, &OvDispanelProtocol::screenChanged);
    }
    sendPage(1);
    m_extractor = new OvProtocolExtraction(head, tail, [](const QByteArray &) { return true; }, this);
    // Cut on the extractor's thread, handled here.
    connect(m_extractor, &OvProtocolExtraction::extraction, this,
            [this](const QByteArray &frame) { onFrame(frame); }, Qt::QueuedConnection);
    m_pollTimer = new QTimer(this);
    connect(m_pollTimer, &QTimer::timeout, this, &OvDispanelProtocol::sendPoll);
    m_pollTimer->start(pollIntervalMs);
}

OvDispanelProtocol::~OvDispanelProtocol()
{
    // The cutter's thread ends before the protocol it reports to.
    delete m_extractor;
}

void OvDispanelProtocol::parse(const QByteArray &data, const QByteArray &)
{
    m_extractor->feed(data);
}

void OvDispanelProtocol::onDetach()
{
    sendPage(0);
    QThread::usleep(200);
    m_shownCpuLoad = m_shownMemoryLoad = m_shownOutputCount = -1;
}

void OvDispanelProtocol::detach()
{
    OvDevProtocol::detach();
    m_active = false;
    m_pollTimer->stop();
}

void OvDispanelProtocol::screenChanged()
{
    m_shownOutputCount = -1;
}

void OvDispanelProtocol::sendPoll()
{
    if (m_active)
        write(QByteArray::fromHex("aa00") + tail);
}

void OvDispanelProtocol::sendPage(int page)
{
    m_page = page;
    write(QByteArray::fromHex("aa70") + char(page & 0xFF) + tail);
}

QByteArray OvDispanelProtocol::coordinate(int value)
{
    QByteArray bytes;
    bytes.append(char((value / 255) & 0xFF)).append(char(value % 255));
    return bytes;
}

void OvDispanelProtocol::fillRect(int colour, const QRect &rect)
{
    QByteArray frame = QByteArray::fromHex("aa71");
    frame.append(char(colour & 0xFF));
    frame += coordinate(rect.left()) + coordinate(rect.top()) + coordinate(rect.left() + rect.width())
        + coordinate(rect.top() + rect.height()) + coordinate(rect.left()) + coordinate(rect.top());
    write(frame + tail);
}

void OvDispanelProtocol::drawText(const PanelTextItem &item)
{
    QByteArray frame = QByteArray::fromHex("aa98");
    frame += coordinate(item.position.x()) + coordinate(item.position.y());
    QByteArray attributes(7, '\0');
    const QStringList parts = item.attributes.split(QLatin1Char(','));
    for (int at = 0; at < parts.size() && at < attributes.size(); ++at)
        attributes[at] = char(parts.at(at).trimmed().toInt() & 0xFF);
    frame += attributes + item.text.toLatin1() + tail;
    write(frame);
}

void OvDispanelProtocol::onDeviceStateChanged(COM::DeviceState state, const QString &)
{
    if (state == COM::Open) {
        m_active = true;
        m_shownCpuLoad = m_shownMemoryLoad = m_shownOutputCount = -1;
        sendPoll();
    } else {
        m_active = false;
    }
}

int OvDispanelProtocol::answeredPage(const QByteArray &frame)
{
    if (frame.size() < head.size() + 1 + tail.size() || !frame.startsWith(head) || !frame.endsWith(tail))
        return -1;
    if (frame.at(1) != 0)
        return -1;
    return quint8(frame.at(frame.size() - tail.size() - 1));
}

void OvDispanelProtocol::onFrame(const QByteArray &frame)
{
    const int shownPage = answeredPage(frame);
    if (shownPage < 0)
        return;
    if (shownPage != m_page) {
        sendPage(m_page);
        return;
    }
    if (m_active)
        redraw();
}

void OvDispanelProtocol::redraw()
{
    drawUptime();
    drawLoad(cpuLoad(), m_shownCpuLoad, 66, 14, 67);
    drawLoad(memoryLoad(), m_shownMemoryLoad, 89, 21, 90);
    drawInputs();
    if (m_shownOutputCount == -1)
        drawOutputs();
}

QString OvDispanelProtocol::uptimeText(qint64 elapsed)
{
    const auto twoDigits = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return twoDigits((elapsed / 3600) % 24) + QLatin1Char(':') + twoDigits((elapsed / 60) % 60) + QLatin1Char(':')
        + twoDigits(elapsed % 60);
}

void OvDispanelProtocol::drawUptime()
{
    fillRect(background, QRect(15, 78, 106, 17));
    drawText({QRect(15, 78, 106, 17), uptimeText(QDateTime::currentSecsSinceEpoch() - m_startTime), QPoint(20, 79),
              statusAttributes});
}

void OvDispanelProtocol::drawLoad(int value, int &shown, int textTop, int textHeight, int barTop)
{
    if (value == shown)
        return;
    const QRect textArea(277, textTop, 118, textHeight);
    fillRect(background, textArea);
    drawText({textArea, QStringLiteral("%1%").arg(value), textArea.topLeft(), statusAttributes});
    fillRect(background, QRect(192, barTop, 75, 10));
    fillRect(barColour(value), QRect(192, barTop, value * 75 / 100, 10));
    shown = value;
}

void OvDispanelProtocol::drawInputs()
{
    const QList<QSize> captures = sources().captureSizes ? sources().captureSizes() : QList<QSize>();
    struct InputSlot
    {
        QRect indicator, shownText, emptyText;
    };
    static const InputSlot inputSlots[] = {
        {QRect(25, 152, 17, 17), QRect(47, 153, 73, 14), QRect(47, 152, 73, 15)},
        {QRect(25, 186, 17, 17), QRect(49, 187, 71, 19), QRect(49, 187, 71, 19)},
    };
    for (int index = 0; index < 2; ++index) {
        const bool shown = index < captures.size();
        const InputSlot &slot = inputSlots[index];
        drawSlot(shown, slot.indicator, shown ? slot.shownText : slot.emptyText,
                 shown ? sizeText(captures.at(index)) : QString());
    }
}

void OvDispanelProtocol::drawOutputs()
{
    const QList<QSize> displays =
        sources().secondaryDisplaySizes ? sources().secondaryDisplaySizes() : QList<QSize>();
    m_shownOutputCount = displays.size();
    static const QRect markers[] = {QRect(160, 142, 55, 18), QRect(240, 142, 55, 18), QRect(160, 189, 55, 18),
                                    QRect(240, 189, 55, 18)};
    static const QRect texts[] = {QRect(155, 166, 75, 18), QRect(235, 166, 75, 18), QRect(155, 206, 75, 18),
                                  QRect(235, 206, 75, 18)};
    for (int index = 0; index < 4; ++index) {
        const bool shown = index < displays.size();
        drawSlot(shown, markers[index], texts[index], shown ? sizeText(displays.at(index)) : QString());
    }
}

void OvDispanelProtocol::drawSlot(bool shown, const QRect &marker, const QRect &textArea, const QString &text)
{
    const int colour = shown ? shownSlot : emptySlot;
    fillRect(colour, marker);
    fillRect(colour, textArea);
    if (shown)
        drawText({textArea, text, textArea.topLeft(), slotAttributes});
}

void OvDispanelProtocol::write(const QByteArray &frame)
{
    writeToDevice(frame.constData(), frame.size(), QByteArray());
}
