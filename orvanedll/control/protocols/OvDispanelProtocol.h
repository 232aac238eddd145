#pragma once
// The protocol of the small status display on a serial port. It keeps the
// panel on page 1 and polls it every second; each answer redraws the status
// screen one rectangle or text at a time: the time since the panel was
// recognised, the CPU and memory loads with their bars (only when they
// changed), the resolutions of the first two capture inputs and (after a
// screen change or a re-open) of up to four displays other than the
// primary one. Every frame is AA ... CC 33 C3 3C, coordinates in two bytes
// of base 255. Frames are cut on the extractor's thread and handled here
// on the main thread.
#include "control/devices/OvDevProtocol.h"
#include "control/devices/OvDeviceTypes.h"
#include "control/protocols/PanelTextItem.h"

#include <QList>
#include <QSize>

#include <functional>

class OvProtocolExtraction;
class QTimer;

class OvDispanelProtocol : public OvDevProtocol
{
    Q_OBJECT
public:
    static constexpr int pollIntervalMs = 1000;
    static inline const QString statusAttributes = QStringLiteral("0,129,1,255,255,31");
    static inline const QString slotAttributes = QStringLiteral("0,129,1,7,255,0,31");

    // Where the panel's figures come from: the media manager's capture
    // items and the output manager's displays other than the primary one.
    struct Sources
    {
        std::function<QList<QSize>()> captureSizes;
        std::function<QList<QSize>()> secondaryDisplaySizes;
    };
    static Sources &sources();

    explicit OvDispanelProtocol(OvControlDev *device);
    ~OvDispanelProtocol() override;

    void parse(const QByteArray &data, const QByteArray &replyTo) override;
    void onDetach() override;
    void detach() override;

    void screenChanged();
    void sendPoll();
    void sendPage(int page);
    void fillRect(int colour, const QRect &rect);
    void drawText(const PanelTextItem &item);
    void onDeviceStateChanged(COM::DeviceState state, const QString &error);
    void onFrame(const QByteArray &frame);

    // The page a poll answer reports, or -1 for any other frame.
    static int answeredPage(const QByteArray &frame);
    static QByteArray coordinate(int value);
    static QString uptimeText(qint64 elapsedSeconds);

    bool isActive() const { return m_active; }
    int page() const { return m_page; }
    int shownOutputCount() const { return m_shownOutputCount; }
    // The moment the uptime counts from, in seconds since 1970.
    void setStartTime(qint64 seconds) { m_startTime = seconds; }

private:
    void write(const QByteArray &frame);
    void redraw();
    void drawUptime();
    void drawLoad(int value, int &shown, int textTop, int textHeight, int barTop);
    void drawInputs();
    void drawOutputs();
    void drawSlot(bool shown, const QRect &marker, const QRect &textArea, const QString &text);

    qint64 m_startTime = 0;
    bool m_active = true;
    int m_shownCpuLoad = -1;
    int m_shownMemoryLoad = -1;
    int m_shownOutputCount = -1;
    QTimer *m_pollTimer = nullptr;
    int m_page = 1;
    OvProtocolExtraction *m_extractor = nullptr;
};
