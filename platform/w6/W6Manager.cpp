#include "w6/W6Manager.h"

#include "w6/W6CardsManager.h"
#include "w6/W6FuncLibrary.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QStringList>

#include <mutex>

Q_LOGGING_CATEGORY(w6Category, "Orvane.W6")

namespace {

W6Manager::LogSink &logSink()
{
    static W6Manager::LogSink sink;
    return sink;
}

std::function<void()> &stageWriter()
{
    static std::function<void()> writer;
    return writer;
}

int setting(const char *key)
{
    OvConfiger *settings = OvConfiger::instance();
    return settings ? settings->getConfigInt(QLatin1String(key)) : 0;
}

} // namespace

W6Manager *W6Manager::instance()
{
    static W6Manager *manager = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        manager = new W6Manager;
        if (QCoreApplication *app = QCoreApplication::instance())
            manager->moveToThread(app->thread());
    });
    return manager;
}

W6Manager::W6Manager() : hardwareInfo(IW6Func::hardwareInfoSize, 0)
{
    m_libraryDevice = W6FuncLibrary::createDevice(&m_unavailable);
    m_device = m_libraryDevice;
    if (m_device) {
        m_device->setUpdateAction(this);
        applySwitchEffect();
    } else {
        log(QStringLiteral("W6Manager: ") + m_unavailable);
    }
    connect(this, &W6Manager::Signal_W6Connected, this, &W6Manager::onConnectW6Succeeded);
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->subscribe(this, settingsChangedMessage);
}

QString W6Manager::unavailableReason() const
{
    return m_device ? QString() : m_unavailable;
}

void W6Manager::install(IW6Func *device)
{
    m_device = device ? device : m_libraryDevice;
    if (device)
        device->setUpdateAction(this);
    if (device && W6CardsManager::instance()->isEmpty())
        W6CardsManager::instance()->readFromDevice(device);
}

bool W6Manager::parseIPv4Address(const QString &text, int out[4])
{
    // QHostAddress alone takes short forms ("1.2.3", "1..2.3" is refused but
    // "10" is 0.0.0.10): ask for four dotted parts first.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    QHostAddress address;
    if (!address.setAddress(text) || address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    const quint32 value = address.toIPv4Address();
    for (int i = 0; i < 4; ++i)
        out[i] = int((value >> (24 - 8 * i)) & 0xFF);
    return true;
}

void W6Manager::installLogSink(LogSink sink)
{
    logSink() = std::move(sink);
}

void W6Manager::log(const QString &text)
{
    if (logSink())
        logSink()(logSource, text);
    else
        qCWarning(w6Category).noquote() << text;
}

void W6Manager::installStageWriter(std::function<void()> writer)
{
    stageWriter() = std::move(writer);
}

// --- notices: posted to the manager's thread

void W6Manager::UpdateConnectState(bool state)
{
    QMetaObject::invokeMethod(this, [this, state] { connectStateChanged(state); }, Qt::QueuedConnection);
}

void W6Manager::UpdateAllData()
{
    QMetaObject::invokeMethod(this, [this] { allDataRead(); }, Qt::QueuedConnection);
}

void W6Manager::UpdateHardwareInfo()
{
    QMetaObject::invokeMethod(this, [this] { hardwareInfoChanged(); }, Qt::QueuedConnection);
}

void W6Manager::UpdateDeviceInputInfo(int, int card, int port)
{
    QMetaObject::invokeMethod(this, [this, card, port] { deviceInputInfoChanged(card, port); }, Qt::QueuedConnection);
}

void W6Manager::UpdatePlayState(W6::W6_Play_Status status)
{
    QMetaObject::invokeMethod(this, [this, status] { emit Signal_W6PlayStateChanged(int(status)); },
                              Qt::QueuedConnection);
}

void W6Manager::connectStateChanged(bool state)
{
    const QString result = state ? tr("成功") : tr("失败");
    log(QStringLiteral("W6Manager::UpdateConnectState") + tr(" W6连接%1.").arg(result));
    connected = state ? 1 : 0;
    emit Signal_W6Connected(state);
}

void W6Manager::onConnectW6Succeeded(bool state)
{
    if (!state || !m_device)
        return;
    if (W6CardsManager::instance()->isEmpty()) {
        if (OvMsgEngine *bus = OvMsgEngine::instance())
            bus->sendSignal(showWaitMessage, false);
        m_device->readAllData();
        return;
    }
    if (!isMaster())
        return;
    W6CardsManager::instance()->pushAllPorts();
    if (stageWriter())
        stageWriter()();
    m_device->applyChanges(W6::Everything);
}

// The full read also brings the processor's card model, which an empty
// model takes.
void W6Manager::allDataRead()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendSignal(hideWaitMessage, true);
    if (!m_device)
        return;
    m_device->readHardwareInfo(reinterpret_cast<unsigned char *>(hardwareInfo.data()));
    if (W6CardsManager::instance()->isEmpty())
        W6CardsManager::instance()->readFromDevice(m_device);
    if (!isMaster())
        return;
    applySwitchEffect();
    m_device->prepareStage(0);
    m_device->prepareStage(1);
    m_device->applyChanges(W6::Windows);
}

void W6Manager::hardwareInfoChanged()
{
    log(QStringLiteral("W6Manager::UpdateHardwareInfo") + tr(" W6已更新硬件信息."));
    if (m_device)
        m_device->readHardwareInfo(reinterpret_cast<unsigned char *>(hardwareInfo.data()));
    emit Signal_W6HardwareInfoChanged();
}

void W6Manager::deviceInputInfoChanged(int card, int port)
{
    if (m_device)
        m_device->inputPortInfo(card, port);
    emit Signal_W6DeviceInputInfoChanged();
}

void W6Manager::onReadDeviceInfo()
{
    if (m_device)
        m_device->readDeviceInfo();
}

void W6Manager::customEvent(QEvent *event)
{
    if (event->type() != QEvent::Type(settingsChangedMessage))
        return;
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    const QStringList *keys = message ? message->valueAs<QStringList>() : nullptr;
    if (keys && keys->contains(QStringLiteral("SwitchEffLen")))
        applySwitchEffect();
}

void W6Manager::applySwitchEffect()
{
    if (m_device)
        m_device->setSwitchEffect(W6SwitchEffect::fromLength(setting("SwitchEffLen")));
}

// A master station only: a control end that is master too (3) is not.
bool W6Manager::isMaster()
{
    return setting("OrvaneDeviceRole") == masterRole;
}
