#include "control/protocols/OvVideoProtocol.h"

#include "control/devices/OvControlDev.h"
#include "control/devices/OvControlLog.h"
#include "control/devices/OvProtocolExtraction.h"
#include "control/devices/OvReplyTo.h"
#include "control/protocols/OvRecentProjectWait.h"
#include "control/protocols/OvVideoProtocolFrame.h"
#include "invoker/InvokerHelper.h"
#include "w2/W2ComController.h"

#include <cstring>

Q_LOGGING_CATEGORY(lcCentralControl, "orvane.centralcontrol")

namespace {

unsigned char checkByte(const unsigned char *bytes, int count)
{
    unsigned sum = 0;
    for (int i = 0; i < count; ++i)
        sum += bytes[i];
    return static_cast<unsigned char>(sum & 0xFF);
}

} // namespace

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
    m_recentWait = new OvRecentProjectWait(
        [this](int number, const QByteArray &replyTo, bool opened) { answerRecentProject(number, replyTo, opened); },
        this);
}

OvVideoProtocol::~OvVideoProtocol()
{
    // The cutter's thread ends before the members it reports to go.
    delete m_extractor;
    if (m_w2Register)
        m_w2Register->detachLink(devId());
}

void OvVideoProtocol::parse(const QByteArray &data, const QByteArray &replyTo)
{
    m_replyTo = replyTo;
    m_extractor->feed(data, replyTo);
}

void OvVideoProtocol::detach()
{
    // A unit whose link goes leaves the W2 register.
    if (m_w2Register)
        m_w2Register->detachLink(devId());
    m_w2Register = nullptr;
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
    if (!frameLengthMatches(frame)) {
        const QString sender = OvReplyTo::describe(replyTo);
        OvControlLog::line(QStringLiteral("中控帧长度不对, dropped: %1 bytes from %2: %3")
                               .arg(frame.size()).arg(sender, QString::fromLatin1(frame.left(16).toHex(' '))));
        return;
    }
    m_replyTo = replyTo;
    const Frame f(frame);
    // Every action is logged with its sender; the questions a console
    // polls with (status, lists, readings) would only flood the log.
    if (!isQuestion(f))
        OvControlLog::line(QStringLiteral("中控帧 %1 %2 from %3")
                               .arg(f.frameClass(), 2, 16, QLatin1Char('0'))
                               .arg(f.command(), 2, 16, QLatin1Char('0'))
                               .arg(OvReplyTo::describe(replyTo)));
    switch (f.frameClass()) {
    case 0:
        dispatchSystem(f);
        break;
    case 1:
        dispatchPreplanCall(f);
        break;
    case 2:
        dispatchOperation(f);
        break;
    case 3:
        dispatchLists(f);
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
        openRecentProject(command);
    } else if (command == 10 && projectOpen()) {
        blackOutput(b5);
    } else if (command == 11) {
        reply(11, {static_cast<unsigned char>(cpuLoad()), static_cast<unsigned char>(spareLoad()),
                   static_cast<unsigned char>(gpuLoad()), static_cast<unsigned char>(memoryLoad())}, 12);
    } else if (command == 12) {
        playProgress();
    } else if (command == 14) {
        reply(14, {static_cast<unsigned char>(fixedReading()), 0});
    } else if (command == 15) {
        toggleBlackOutput();
        reply(15, {success, 0});
    } else if (command == 16) {
        replyRecentProjects();
    } else if ((command == 21 || command == 22) && projectOpen()) {
        if (b5 <= 2)
            stageControl(b5, command == 21);
        echo(f, {{5, success}});
    } else if (command == 23 && projectOpen()) {
        stopStageProgram(b5);
        echo(f, {{5, success}});
    } else if (command == 24) {
        setOutputsOpen(b5);
    } else if (command == 25) {
        const unsigned char started = shutdown() ? on : 0x00;
        echo(f, {{5, started}, {6, started}});
    } else if ((command == 26 || command == 27) && projectOpen()) {
        stepVolume(command == 26);
        echo(f, {{5, 0}, {6, 0}});
    } else if (command == 28 && projectOpen()) {
        setMute(f);
    } else if (command == 29) {
        syncProjectToPeers();
        echo(f, {{5, on}, {6, on}});
    }
}

void OvVideoProtocol::dispatchPreplanCall(const Frame &f)
{
    if (f.command() < 0x11 || !projectOpen())
        return;
    const bool opened = callPreplanByNumber(f.command() - 0x11, 1);
    echo(f, {{5, opened ? success : failure}});
}

void OvVideoProtocol::dispatchOperation(const Frame &f)
{
    const int command = f.command();
    const bool j4 = isModel(COM::ConsoleJ4);
    if (command == 0) {
        if (!projectOpen() || isRepeat(f))
            return;
        echo(f, {{6, callMainKV(f.at(5) - 1) ? on : off}});
    } else if (command == 1) {
        if (projectOpen())
            takeOrCut(f.at(5));
    } else if (command == 2) {
        OvControlLog::line(QStringLiteral("tbar环切"));
        qCDebug(lcCentralControl) << "--------------------------------" << f.at(5) * 256 + f.at(6);
    } else if (command == 3) {
        if (!projectOpen())
            return;
        const int number = f.at(5) * 256 + f.at(6);
        OvControlLog::line(QStringLiteral("切预案组%1").arg(number));
        selectPreplanGroup(number);
    } else if (command == 4) {
        if (projectOpen()) {
            if (j4)
                addOrRemoveEffect(f);
            else
                switchEffects(f);
        }
    } else if (command == 5) {
        if (j4)
            setEffectParams(f);
        else if (projectOpen())
            stepEffectParam(f);
    } else if (command == 6) {
        setGeneralParameter(f.at(5), f.at(6) * 256 + f.at(7));
    } else if (command == 7) {
        if (!isRepeat(f) && (f.at(7) == off || f.at(7) == on))
            runGeneralFunction(f.at(6), f.at(7));
    } else if (command >= 0x10 && command <= 0xFE) {
        if (!isRepeat(f) && projectOpen())
            dispatchPreplanAction(f);
    } else if (command == 0xFF) {
        if (j4)
            replyJ4Status();
        else if (projectOpen())
            replyConsoleStatus();
    }
}

void OvVideoProtocol::dispatchPreplanAction(const Frame &f)
{
    const int group = f.at(5);
    const int index = f.command() - 0x11;
    switch (f.at(6) & 0x03) {
    case 0:
        callPreplanInGroup(group, index);
        break;
    case 1:
        updatePreplanInGroup(group, index);
        break;
    case 2:
        deletePreplanInGroup(group, index);
        break;
    default:
        break;
    }
}

void OvVideoProtocol::dispatchLists(const Frame &f)
{
    if (f.command() != 0)
        return;
    switch (f.at(5)) {
    case 0:
        if (projectOpen())
            replyGroupList(f);
        break;
    case 1:
        if (projectOpen())
            replyPreplanList(f);
        break;
    case 2:
        replyEffectTypes(f);
        break;
    default:
        break;
    }
}

bool OvVideoProtocol::isRepeat(const Frame &f)
{
    const bool j4 = isModel(COM::ConsoleJ4);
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
    W2ComController *controller = W2ComController::instance();
    if (!m_w2Register) {
        m_w2Register = controller;
        controller->attachLink(this);
    }
    if (!m_w2Reported) {
        m_w2Reported = true;
        controller->addDev(port, width, height, devId(), isOn);
    } else {
        controller->updateDev(port, width, height, devId(), isOn);
    }
}

QString OvVideoProtocol::devId() const
{
    return device() ? device()->safeId() : QString();
}

QString OvVideoProtocol::comName() const
{
    return device() ? device()->comName() : QString();
}

void OvVideoProtocol::send(const QByteArray &frame)
{
    writeToDevice(frame.constData(), frame.size(), m_replyTo);
}

void OvVideoProtocol::setName(const QString &name)
{
    if (device())
        device()->setName(name);
}

bool OvVideoProtocol::isQuestion(const Frame &f)
{
    const int command = f.command();
    switch (f.frameClass()) {
    case 0:
        return command == 11 || command == 12 || command == 14 || command == 16;
    case 2:
        return command == 0xFF;
    case 3:
        return true;
    default:
        return false;
    }
}

bool OvVideoProtocol::isModel(int type) const
{
    return device() && device()->type() == type;
}

bool OvVideoProtocol::projectOpen() const
{
    return services().isProjectOpen && services().isProjectOpen();
}

bool OvVideoProtocol::sendReply(unsigned char *buffer)
{
    return sendReplyTo(buffer, m_replyTo);
}

bool OvVideoProtocol::sendReplyTo(unsigned char *buffer, const QByteArray &replyTo)
{
    const int length = buffer[3] + 256 * buffer[4];
    if (length < minimumFrame || length > bufferSize)
        return false;
    buffer[0] = startByte;
    buffer[length - 3] = checkByte(buffer, length - 3);
    buffer[length - 2] = 0x0D;
    buffer[length - 1] = 0x0A;
    return writeToDevice(reinterpret_cast<const char *>(buffer), length, replyTo);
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

void OvVideoProtocol::sendW2Switch(bool isOn)
{
    reply(0xF1, {static_cast<unsigned char>(isOn ? on : 0x00), 0}, 10, w2Class);
}

void OvVideoProtocol::sendW2Resolution(int index)
{
    reply(0xF3, {static_cast<unsigned char>(index & 0xFF), 0}, 10, w2Class);
}
