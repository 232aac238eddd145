#include "control/protocols/OvSpliceProtocol.h"

#include "control/devices/OvControlDev.h"
#include "control/devices/OvControlLog.h"
#include "msgbus/OvMsgEngine.h"
#include "msgbus/OvStringDataEvent.h"
#include "shell/OvFileIniManager.h"

#include <QTimer>

namespace {

QByteArray splicerFrame(int command, int parameter)
{
    QByteArray frame = QByteArray::fromHex("e901");
    frame.append(char(command)).append(char(parameter)).append('\0');
    unsigned sum = 0;
    for (char byte : frame)
        sum += quint8(byte);
    frame.append(char(sum & 0xFF)).append("\r\n");
    return frame;
}

} // namespace

OvSpliceProtocol::OvSpliceProtocol(OvControlDev *device)
    : OvDevProtocol(device)
{
    m_queryTimer = new QTimer(this);
    m_queryTimer->setInterval(queryIntervalMs);
    // A cleared value reads back invalid: as good as none stored.
    const QVariant stored = OvFileIniManager::value(QStringLiteral("usermode"));
    m_userMode = stored.isValid() ? stored.toInt() : 1;
    connect(m_queryTimer, &QTimer::timeout, this, &OvSpliceProtocol::sendQuery);
    m_retryTimer = new QTimer(this);
    m_retryTimer->setInterval(retryIntervalMs);
    connect(m_retryTimer, &QTimer::timeout, this, &OvSpliceProtocol::retry);
    m_queryTimer->start();
    OvMsgEngine::instance()->subscribe(this, userModeMessage);
}

QByteArray OvSpliceProtocol::queryFrame()
{
    return splicerFrame(0x01, 0x00);
}

QByteArray OvSpliceProtocol::recallFrame(int mode)
{
    return splicerFrame(0x11, mode & 0xFF);
}

void OvSpliceProtocol::recallUserMode(int mode)
{
    m_retries = 0;
    m_userMode = mode;
    if (!device())
        return;
    m_retryTimer->start();
    const QByteArray frame = recallFrame(mode);
    writeToDevice(frame.constData(), frame.size(), QByteArray());
}

void OvSpliceProtocol::retry()
{
    if (++m_retries > retryLimit) {
        m_retryTimer->stop();
        OvControlLog::line(tr("拼接器%1未确认用户设置 %2").arg(device() ? device()->comName() : QString()).arg(m_userMode));
        return;
    }
    const QByteArray frame = recallFrame(m_userMode);
    writeToDevice(frame.constData(), frame.size(), QByteArray());
}

bool OvSpliceProtocol::recallPending() const
{
    return m_retryTimer->isActive();
}

void OvSpliceProtocol::sendQuery()
{
    if (!device())
        return;
    const QByteArray frame = queryFrame();
    writeToDevice(frame.constData(), frame.size(), QByteArray());
}

void OvSpliceProtocol::parse(const QByteArray &data, const QByteArray &)
{
    for (const QByteArray &frame : m_reader.feed(data)) {
        // The mode asked for, reported back (a query's answer counts too).
        if (frame.size() >= 6 && quint8(frame.at(2)) == 0x11 && quint8(frame.at(3)) == m_userMode)
            confirmed(m_userMode);
    }
}

void OvSpliceProtocol::confirmed(int mode)
{
    OvFileIniManager::setValue(QStringLiteral("usermode"), mode);
    m_retryTimer->stop();
    m_retries = 0;
}

void OvSpliceProtocol::customEvent(QEvent *event)
{
    event->accept();
    if (int(event->type()) != userModeMessage)
        return;
    const auto *message = dynamic_cast<OvStringDataEvent *>(event);
    if (!message || !device())
        return;
    const QStringList parts = QString::fromUtf8(message->text()).split(QLatin1Char('*'));
    if (parts.size() != 2)
        return;
    const int mode = parts.at(0).toInt();
    const int port = parts.at(1).toInt();
    if (m_userMode == -1 || m_userMode != mode || port != device()->id())
        recallUserMode(mode);
}
