#include "process/OvHiddenDesktop.h"

#include "process/OvProcessLogging.h"
#include "process/OvXvfbDisplay.h"

#include <QHash>
#include <mutex>

namespace {

std::mutex& desktopsLock()
{
    static std::mutex lock;
    return lock;
}

QHash<QString, std::weak_ptr<OvHiddenDesktop>>& openDesktops()
{
    static QHash<QString, std::weak_ptr<OvHiddenDesktop>> desktops;
    return desktops;
}

} // namespace

OvHiddenDesktop::OvHiddenDesktop(const QString& name)
    : m_name(name), m_display(std::make_unique<OvXvfbDisplay>())
{
}

OvHiddenDesktop::~OvHiddenDesktop()
{
    qCDebug(lcOvProcess) << "hidden desktop" << m_name << "closed";
}

std::shared_ptr<OvHiddenDesktop> OvHiddenDesktop::openOrCreate(const QString& name, QString* error)
{
    std::lock_guard<std::mutex> guard(desktopsLock());
    if (const auto open = openDesktops().value(name).lock())
        return open;
    std::shared_ptr<OvHiddenDesktop> desktop(new OvHiddenDesktop(name));
    if (!desktop->m_display->start()) {
        if (error)
            *error = desktop->m_display->lastError();
        qCWarning(lcOvProcess).noquote() << "hidden desktop" << name << "not made:" << desktop->m_display->lastError();
        return nullptr;
    }
    openDesktops().insert(name, desktop);
    qCDebug(lcOvProcess) << "hidden desktop" << name << "on display" << desktop->displayName();
    return desktop;
}

bool OvHiddenDesktop::isOpen(const QString& name)
{
    std::lock_guard<std::mutex> guard(desktopsLock());
    return !openDesktops().value(name).expired();
}

QString OvHiddenDesktop::name() const
{
    return m_name;
}

QString OvHiddenDesktop::displayName() const
{
    return m_display->displayName();
}

QProcessEnvironment OvHiddenDesktop::environment() const
{
    return m_display->environment();
}
