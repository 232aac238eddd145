#include "w2/W2SimulatedDevice.h"

#include "w2/W2ComController.h"

#include <QUuid>

W2SimulatedDevice::W2SimulatedDevice(const QString &comName, int port, const QSize &size, bool isOn)
    : m_devId(QUuid::createUuid().toString()), m_comName(comName)
{
    m_state.port = port;
    m_state.width = size.width();
    m_state.height = size.height();
    m_state.isOn = isOn;
    W2ComController::instance()->attachLink(this);
    deliver(W2Frame::identificationReply());
}

W2SimulatedDevice::~W2SimulatedDevice()
{
    W2ComController::instance()->detachLink(m_devId);
}

void W2SimulatedDevice::send(const QByteArray &frame)
{
    sent.append(frame);
    const std::optional<std::pair<int, int>> command = W2Frame::command(frame);
    if (!command)
        return;
    const auto [kind, argument] = *command;
    if (kind == W2Frame::outputSwitchKind)
        m_state.isOn = argument == 0xAA;
    if (kind == W2Frame::resolutionKind) {
        const QStringList sizes = W2ComController::instance()->resolutionRatios();
        if (argument < sizes.size()) {
            const QStringList parts = sizes.at(argument).split(QLatin1Char('*'));
            m_state.width = parts.at(0).toInt();
            m_state.height = parts.at(1).toInt();
        }
    }
    if (m_answering)
        report();
}

void W2SimulatedDevice::report()
{
    deliver(W2Frame::statusReportFrame(m_state));
}

void W2SimulatedDevice::deliver(const QByteArray &bytes)
{
    for (const QByteArray &frame : m_reader.feed(bytes))
        W2ComController::instance()->received(m_devId, frame);
}

void W2SimulatedDevice::setState(int port, const QSize &size, bool isOn)
{
    m_state.port = port;
    m_state.width = size.width();
    m_state.height = size.height();
    m_state.isOn = isOn;
    report();
}
