#include "control/protocols/OvVideoProtocol.h"

#include "control/devices/OvControlDev.h"
#include "control/devices/OvControlLog.h"
#include "control/devices/OvProtocolExtraction.h"
#include "control/devices/OvReplyTo.h"
#include "invoker/InvokerHelper.h"
#include "w2/W2ComController.h"

#include <cstring>

namespace {

constexpr unsigned char startByte = 0x14;
constexpr unsigned char on = 0xAA;
constexpr unsigned char off = 0x55;
constexpr unsigned char success = 0x11;
constexpr unsigned char failure = 0x10;
constexpr unsigned char w2Class = 0xFF;

unsigned char checkByte(const unsigned char *bytes, int count)
{
    unsigned sum = 0;
    for (int i = 0; i < count; ++i)
        sum += bytes[i];
    return static_cast<unsigned char>(sum & 0xFF);
}

} // namespace

// One received frame; data bytes past its end read as 0.
class OvVideoProtocol::Frame
{
public:
    explicit Frame(const QByteArray &bytes) : m_bytes(bytes) {}
    int at(int index) const { return index >= 0 && index < m_bytes.size() ? quint8(m_bytes[index]) : 0; }
    int frameClass() const { return at(1); }
    int command() const { return at(2); }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

OvVideoProtocol::Services &OvVideoProtocol::services()
{
    static Services shared;
    return shared;
}

OvVideoProtocol::OvVideoProtocol(OvControlDev *device)
    : OvDevProtocol(device)
{
    m_stepEffects = {19, 20, 21, 28, 10, 2};
    m_stepParamNames = {{19, QStringLiteral("period,duration")},
                        {20, QStringLiteral("period,x")},
                        {21, QStringLiteral("period,intensity")},
                        {28, QStringLiteral("period,borderwidth")},
                        {10, QStringLiteral("color_a,border")}};
    m_extractor = new OvProtocolExtraction(QByteArray(1, char(startByte)), QByteArrayLiteral("\r\n"),
                                           &OvVideoProtocol::frameSumMatches, this);
    // Queued to this object's (the main) thread: frames are handled there
    // one by one, in the order the extractor cut them.
    connect(m_extractor, &OvProtocolExtraction::extraction, this,
            [this](const QByteArray &frame, const QByteArray &replyTo) { dispatchFrame(frame, replyTo); },
            Qt::QueuedConnection);
}

OvVideoProtocol::~OvVideoProtocol()
{
    // The cutter's thread ends before the members it reports to go.
    delete m_extractor;
}

void OvVideoProtocol::parse(const QByteArray &data, const QByteArray &replyTo)
{
    m_replyTo = replyTo;
    m_extractor->feed(data, replyTo);
}

void OvVideoProtocol::detach()
{
    OvDevProtocol::detach();
}

bool OvVideoProtocol::frameSumMatches(const QByteArray &frame)
{
    if (frame.size() < 4)
        return false;
    const auto *bytes = reinterpret_cast<const unsigned char *>(frame.constData());
    return checkByte(bytes, int(frame.size()) - 3) == bytes[frame.size() - 3];
}

bool OvVideoProtocol::frameLengthMatches(const QByteArray &frame)
{
    if (frame.size() < 5)
        return false;
    const int length = quint8(frame[3]) + 256 * quint8(frame[4]);
    return length == frame.size() && length >= minimumFrame && length <= bufferSize;
}

void OvVideoProtocol::dispatchFrame(const QByteArray &frame, const QByteArray &replyTo)
{
    const QString sender = OvReplyTo::describe(replyTo);
    if (!frameLengthMatches(frame)) {
        OvControlLog::line(QStringLiteral("中控帧长度不对, dropped: %1 bytes from %2: %3")
                               .arg(frame.size()).arg(sender, QString::fromLatin1(frame.left(16).toHex(' '))));
        return;
    }
    m_replyTo = replyTo;
    const Frame f(frame);
    OvControlLog::line(QStringLiteral("中控帧 %1 %2 from %3")
                           .arg(f.frameClass(), 2, 16, QLatin1Char('0'))
                           .arg(f.command(), 2, 16, QLatin1Char('0'))
                           .arg(sender));
    switch (f.frameClass()) {
    case 0:
        dispatchSystem(f);
        break;
    case 1:
        if (f.command() >= 0x11 && projectOpen())
            echo(f, {{5, failure}});
        break;
    case 2:
        dispatchOperation(f);
        break;
    case 4:
        if (f.command() == 0)
            reportVersions(f);
        break;
    case w2Class:
        reportW2(f);
        break;
    default:
        break;
    }
}

void OvVideoProtocol::dispatchSystem(const Frame &f)
{
    const int command = f.command();
    const int b5 = f.at(5);
    if (command == 0) {
        announceModel(f);
    } else if (command >= 1 && command <= 9) {
        reply(static_cast<unsigned char>(command), {failure, 0});
    } else if (command == 11) {
        reply(11, {static_cast<unsigned char>(cpuLoad()), static_cast<unsigned char>(spareLoad()),
                   static_cast<unsigned char>(gpuLoad()), static_cast<unsigned char>(memoryLoad())}, 12);
    } else if (command == 12) {
        reply(12, {0, 0});
    } else if (command == 14) {
        reply(14, {static_cast<unsigned char>(fixedReading()), 0});
    } else if (command == 15) {
        reply(15, {success, 0});
    } else if ((command == 21 || command == 22) && projectOpen()) {
        if (b5 <= 2)
            stageControl(b5, command == 21);
        echo(f, {{5, success}});
    } else if (command == 23 && projectOpen()) {
        echo(f, {{5, success}});
    } else if (command == 25) {
        // The machine is never shut down from the network here.
        echo(f, {{5, 0}, {6, 0}});
    } else if ((command == 26 || command == 27) && projectOpen()) {
        echo(f, {{5, 0}, {6, 0}});
    } else if (command == 28 && projectOpen() && (b5 == on || b5 == off || b5 == 0)) {
        echo(f, {{5, b5 == on ? success : failure}});
    } else if (command == 29) {
        echo(f, {{5, on}, {6, on}});
    }
}

void OvVideoProtocol::dispatchOperation(const Frame &f)
{
    const int command = f.command();
    if (command == 0) {
        if (!projectOpen() || isRepeat(f))
            return;
        echo(f, {{6, off}});
    } else if (command == 7 || (command >= 0x10 && command <= 0xFE)) {
        isRepeat(f);
    }
}

bool OvVideoProtocol::isRepeat(const Frame &f)
{
    const bool j4 = device() && device()->type() == COM::ConsoleJ4;
    int *last = nullptr;
    int sequence = 0;
    if (f.command() == 0 && j4) {
        last = &m_lastKVSequence;
        sequence = f.at(6);
    } else if (f.command() == 7) {
        last = &m_lastGeneralSequence;
        sequence = f.at(5);
    } else if (f.command() >= 0x10 && f.command() <= 0xFE && j4) {
        last = &m_lastPreplanSequence;
        sequence = f.at(6) >> 3;
    }
    if (!last)
        return false;
    if (*last == sequence)
        return true;
    *last = sequence;
    return false;
}

void OvVideoProtocol::announceModel(const Frame &f)
{
    struct Model
    {
        int code;
        COM::eDeviceType type;
        const char *name;
    };
    static const Model models[] = {{0x00, COM::ConsoleL3, "L3"},   {0x55, COM::ConsoleJ7, "J7"},
                                   {0x88, COM::ConsoleJ4, "J4"},   {0xA0, COM::W2, "W2"},
                                   {0xAA, COM::ConsoleWD500, "WD500"}};
    const int code = f.at(5);
    for (const Model &model : models) {
        if (model.code != code || !device())
            continue;
        if (model.type == COM::W2 && device()->type() == COM::W2)
            reply(0xF4, {0, 0}, 10, w2Class);
        else if (device()->type() != model.type)
            device()->setType(model.type, false);
        OvControlLog::line(QStringLiteral("硬件模块： %1").arg(QLatin1String(model.name)));
    }
    reply(0, {success, success, success, success}, 12);
}

void OvVideoProtocol::reportVersions(const Frame &f)
{
    m_versionA = f.at(9) * 256 + f.at(10);
    m_versionB = f.at(19) * 256 + f.at(20);
    OvControlLog::line(QStringLiteral("J7版本:V%1.%2 V%3.%4").arg(f.at(9)).arg(f.at(10)).arg(f.at(19)).arg(f.at(20)));
}

void OvVideoProtocol::reportW2(const Frame &f)
{
    const int port = f.at(5);
    const bool isOn = f.at(7) == on;
    const int width = f.at(8) * 256 + f.at(9);
    const int height = f.at(10) * 256 + f.at(11);
    const QString devId = device() ? device()->safeId() : QString();
    W2ComController *controller = W2ComController::instance();
    if (!m_w2Reported) {
        m_w2Reported = true;
        controller->addDev(port, width, height, devId, isOn);
    } else {
        controller->updateDev(port, width, height, devId, isOn);
    }
}

bool OvVideoProtocol::projectOpen() const
{
    return services().isProjectOpen && services().isProjectOpen();
}

bool OvVideoProtocol::sendReply(unsigned char *buffer)
{
    const int length = buffer[3] + 256 * buffer[4];
    if (length < minimumFrame || length > bufferSize)
        return false;
    buffer[0] = startByte;
    buffer[length - 3] = checkByte(buffer, length - 3);
    buffer[length - 2] = 0x0D;
    buffer[length - 1] = 0x0A;
    return writeToDevice(reinterpret_cast<const char *>(buffer), length, m_replyTo);
}

void OvVideoProtocol::echo(const Frame &f, std::initializer_list<std::pair<int, unsigned char>> changes)
{
    unsigned char buffer[bufferSize] = {};
    std::memcpy(buffer, f.bytes().constData(), size_t(f.bytes().size()));
    for (const auto &change : changes)
        buffer[change.first] = change.second;
    sendReply(buffer);
}

void OvVideoProtocol::reply(unsigned char command, std::initializer_list<unsigned char> data, int length,
                            unsigned char frameClass)
{
    unsigned char buffer[bufferSize] = {};
    buffer[1] = frameClass;
    buffer[2] = command;
    buffer[3] = static_cast<unsigned char>(length & 0xFF);
    buffer[4] = static_cast<unsigned char>(length >> 8);
    int at = 5;
    for (unsigned char byte : data)
        buffer[at++] = byte;
    sendReply(buffer);
}

bool OvVideoProtocol::stageControl(int selector, bool play)
{
    // 0 follows the working mode, 2 is the pre-edit stages, any other the
    // output stages.
    const bool real = selector == 0 ? services().realMode && services().realMode() : selector != 2;
    OvControlLog::line(QStringLiteral("%1 %2 stages").arg(play ? QStringLiteral("play") : QStringLiteral("pause"),
                                                          real ? QStringLiteral("output") : QStringLiteral("pre-edit")));
    // Facade calls go through the main-thread invoker, as every control
    // input's do (at once here, frames are handled on the main thread).
    InvokerHelper::instance()->invokeAction([real, play] {
        if (services().stagePlayControl)
            services().stagePlayControl(real, play);
    });
    return true;
}

bool OvVideoProtocol::playStages(int selector)
{
    return stageControl(selector, true);
}

bool OvVideoProtocol::pauseStages(int selector)
{
    return stageControl(selector, false);
}

void OvVideoProtocol::gotoControlCue(int cue)
{
    if (services().setCurrentStagePlayState)
        services().setCurrentStagePlayState(1);
    callPreplanByNumber(cue, 2);
}

bool OvVideoProtocol::callPreplanByNumber(int number, int switchMode)
{
    // Pre-plans are called by number once the stage operations are in.
    Q_UNUSED(number);
    Q_UNUSED(switchMode);
    return false;
}

void OvVideoProtocol::sendW2Switch(bool isOn)
{
    reply(0xF1, {static_cast<unsigned char>(isOn ? on : 0x00), 0}, 10, w2Class);
}

void OvVideoProtocol::sendW2Resolution(int index)
{
    reply(0xF3, {static_cast<unsigned char>(index & 0xFF), 0}, 10, w2Class);
}
