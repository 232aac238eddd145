#include "displays/OvMonitorSender.h"

#include "displays/OvMonitorSendInputs.h"
#include "media/OvVideoPlayerLoader.h"
#include "netadapter/OvNetworkAdatper.h"
#include "singleton/Instance.h"

#include "interfaces/IOrvaneOutput.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMonitorSender, "orvane.displays.sender")

namespace {

const char *kindName(OvMonitorSender::Kind kind)
{
    return kind == OvMonitorSender::Ndi ? "NDI" : "Spout";
}

} // namespace

OvMonitorSender::~OvMonitorSender()
{
    forgetOrphanedOutput();
    if (!m_output)
        return;
    m_output->Stop();
    if (m_kind == Ndi)
        m_owner->RemoveNdiOutput(m_output);
    else
        m_owner->RemoveSpoutOutput(m_output);
    m_output->Release();
}

IVideoPlayerCOM *OvMonitorSender::player() const
{
    return OvVideoPlayerLoader::instance()->player();
}

IOrvaneOutput *OvMonitorSender::output() const
{
    return m_output && player() == m_owner ? m_output : nullptr;
}

void OvMonitorSender::forgetOrphanedOutput()
{
    if (!m_output || player() == m_owner)
        return;
    // A player that has gone took its senders with it.
    qCWarning(lcMonitorSender) << kindName(m_kind) << "sender outlived the player core that made it; it is not used again";
    m_output = nullptr;
    m_owner = nullptr;
    m_running = false;
}

QString OvMonitorSender::senderName(const QString &outputName, const QString &address)
{
    return outputName + QStringLiteral("(%1)").arg(address);
}

QString OvMonitorSender::localAddress()
{
    OvNetworkAdatper *adapter = Instance<OvNetworkAdatper>::existing();
    return adapter ? adapter->ipText() : QString();
}

void OvMonitorSender::stop()
{
    forgetOrphanedOutput();
    if (m_output)
        m_output->Stop();
    m_running = false;
}

bool OvMonitorSender::ensureOutput()
{
    forgetOrphanedOutput();
    if (m_output)
        return true;
    IVideoPlayerCOM *core = player();
    if (!core)
        return false;
    IOrvaneOutput *made = nullptr;
    const HRESULT result = m_kind == Ndi ? core->CreateNdiOutput(&made) : core->CreateSpoutOutput(&made);
    if (FAILED(result) || !made) {
        qCWarning(lcMonitorSender) << "the player core made no" << kindName(m_kind) << "sender";
        return false;
    }
    m_output = made;
    m_owner = core;
    return true;
}

bool OvMonitorSender::feed(const OvMonitorSendInputs &inputs)
{
    forgetOrphanedOutput();
    if (!m_output)
        return false;
    // The core wants an array even for no inputs.
    IOrvaneRenderObject *none = nullptr;
    PointRect noRect{};
    const int n = inputs.count();
    auto **objects = n ? const_cast<IOrvaneRenderObject **>(inputs.objects.data()) : &none;
    const HRESULT result = m_output->SetVideoInput(objects, n ? inputs.sources.data() : &noRect,
                                                   n ? inputs.targets.data() : &noRect, n);
    if (FAILED(result)) {
        qCWarning(lcMonitorSender) << kindName(m_kind) << "sender refused" << n << "inputs";
        return false;
    }
    return true;
}

bool OvMonitorSender::run(const st_MonitorSendConfig &config, const QString &name, const OvMonitorSendInputs *inputs)
{
    forgetOrphanedOutput();
    if (!m_output)
        return false;
    if (inputs) {
        // Size, rate and name are fixed while a sender runs.
        const bool sameRun = m_runningName == name && m_runningConfig.width == config.width
                             && m_runningConfig.height == config.height && m_runningConfig.fps == config.fps;
        if (m_running && !sameRun)
            stop();
        if (!feed(*inputs))
            return false;
        if (FAILED(m_output->SetVideoEncodeParam(0, config.width, config.height, double(config.fps), 0))) {
            qCWarning(lcMonitorSender) << kindName(m_kind) << "sender refused" << config.width << "x" << config.height
                                       << "at" << config.fps;
            return false;
        }
        const std::wstring url = name.toStdWString();
        m_output->SetOutputUrl(url.c_str());
    }
    if (m_running)
        return true;
    if (FAILED(m_output->Start())) {
        qCWarning(lcMonitorSender) << kindName(m_kind) << "sender" << name << "did not start";
        return false;
    }
    m_running = true;
    m_runningConfig = config;
    m_runningName = name;
    return true;
}

QByteArray OvMonitorSender::sendKey(const st_MonitorSendConfig &config, const QString &name)
{
    if (!config.on)
        return QByteArrayLiteral("off");
    return QStringLiteral("%1x%2@%3 %4").arg(config.width).arg(config.height).arg(config.fps).arg(name).toUtf8();
}

QByteArray OvMonitorSender::runningKey() const
{
    if (!m_running)
        return QByteArrayLiteral("off");
    st_MonitorSendConfig running = m_runningConfig;
    running.on = true;
    return sendKey(running, m_runningName);
}
