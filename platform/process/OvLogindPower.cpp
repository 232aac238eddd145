#include "process/OvLogindPower.h"

#include "process/OvProcessLogging.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>

namespace {

const char kLogindService[] = "org.freedesktop.login1";
const char kLogindPath[] = "/org/freedesktop/login1";
const char kLogindManager[] = "org.freedesktop.login1.Manager";

std::unique_ptr<QDBusInterface> logindManager()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return nullptr;
    auto manager = std::make_unique<QDBusInterface>(QLatin1String(kLogindService), QLatin1String(kLogindPath),
                                                    QLatin1String(kLogindManager), bus);
    return manager->isValid() ? std::move(manager) : nullptr;
}

// The inhibitor lasts as long as logind's file descriptor is held open.
class OvLogindInhibitor : public OvKeepAwake
{
public:
    explicit OvLogindInhibitor(const QDBusUnixFileDescriptor& fd) : m_fd(fd) {}

private:
    QDBusUnixFileDescriptor m_fd;
};

const char kScreenSaverService[] = "org.freedesktop.ScreenSaver";
const char kScreenSaverPath[] = "/org/freedesktop/ScreenSaver";

// The screen saver's inhibition lasts until its cookie is handed back (or
// this process leaves the bus).
class OvScreenSaverInhibitor : public OvKeepAwake
{
public:
    explicit OvScreenSaverInhibitor(uint cookie) : m_cookie(cookie) {}
    ~OvScreenSaverInhibitor() override
    {
        QDBusMessage release = QDBusMessage::createMethodCall(
            QLatin1String(kScreenSaverService), QLatin1String(kScreenSaverPath), QLatin1String(kScreenSaverService),
            QStringLiteral("UnInhibit"));
        release << m_cookie;
        QDBusConnection::sessionBus().call(release, QDBus::Block, 2000);
    }

private:
    uint m_cookie;
};

} // namespace

OvPowerControl::Permission OvLogindPower::permissionFromAnswer(const QString& answer)
{
    if (answer == QLatin1String("yes"))
        return Permission::Allowed;
    if (answer == QLatin1String("challenge"))
        return Permission::NeedsConsent;
    if (answer == QLatin1String("no"))
        return Permission::Denied;
    return Permission::NotAvailable;
}

OvPowerControl::Permission OvLogindPower::ask(const char* method)
{
    const auto manager = logindManager();
    if (!manager)
        return Permission::NotAvailable;
    const QDBusReply<QString> reply = manager->call(QLatin1String(method));
    if (!reply.isValid()) {
        qCWarning(lcOvProcess) << method << "failed:" << reply.error().message();
        return Permission::NotAvailable;
    }
    return permissionFromAnswer(reply.value());
}

bool OvLogindPower::act(const char* method, QString* error)
{
    const auto manager = logindManager();
    if (!manager) {
        if (error)
            *error = QStringLiteral("systemd-logind is not reachable on the system bus");
        return false;
    }
    // Not interactive: an unattended request must not wait for a password prompt.
    const QDBusReply<void> reply = manager->call(QLatin1String(method), false);
    if (!reply.isValid()) {
        if (error)
            *error = reply.error().message();
        return false;
    }
    return true;
}

OvPowerControl::Permission OvLogindPower::canPowerOff()
{
    return ask("CanPowerOff");
}

OvPowerControl::Permission OvLogindPower::canReboot()
{
    return ask("CanReboot");
}

bool OvLogindPower::powerOff(QString* error)
{
    return act("PowerOff", error);
}

bool OvLogindPower::reboot(QString* error)
{
    return act("Reboot", error);
}

std::unique_ptr<OvKeepAwake> OvLogindPower::keepAwake(const QString& who, const QString& why,
                                                      QString* error)
{
    const auto manager = logindManager();
    if (!manager) {
        if (error)
            *error = QStringLiteral("systemd-logind is not reachable on the system bus");
        return nullptr;
    }
    const QDBusReply<QDBusUnixFileDescriptor> reply =
        manager->call(QStringLiteral("Inhibit"), QStringLiteral("sleep:idle"), who, why,
                      QStringLiteral("block"));
    if (!reply.isValid() || !reply.value().isValid()) {
        if (error)
            *error = reply.error().message();
        return nullptr;
    }
    return std::make_unique<OvLogindInhibitor>(reply.value());
}

std::unique_ptr<OvKeepAwake> OvLogindPower::keepDisplayAwake(const QString& who, const QString& why,
                                                             QString* error)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        if (error)
            *error = QStringLiteral("no desktop session bus");
        return nullptr;
    }
    QDBusMessage inhibit = QDBusMessage::createMethodCall(QLatin1String(kScreenSaverService),
                                                          QLatin1String(kScreenSaverPath),
                                                          QLatin1String(kScreenSaverService), QStringLiteral("Inhibit"));
    inhibit << who << why;
    const QDBusReply<uint> reply = bus.call(inhibit, QDBus::Block, 3000);
    if (!reply.isValid()) {
        if (error)
            *error = reply.error().message();
        return nullptr;
    }
    return std::make_unique<OvScreenSaverInhibitor>(reply.value());
}
