#include "control/linkage/OvCustomDeviceManager.h"

#include "project/OvProjectManager.h"
#include "shell/OvSDNetwork.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QSettings>

namespace {

bool inDisplayProgram()
{
    return OvConfiger::instance()->value(QStringLiteral("ExeName")).toString() == QLatin1String("Display");
}

QSettings openStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, OvCustomDeviceManager::organisationName(),
                     OvCustomDeviceManager::applicationName());
}

} // namespace

OvCustomDeviceManager::OvCustomDeviceManager()
{
    load();
    OvMsgEngine::instance()->subscribe(this, settingsChangedMessage);
}

OvCustomDeviceManager::~OvCustomDeviceManager()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->removeReceiver(this);
    save();
}

QString OvCustomDeviceManager::organisationName()
{
    const QString product = OvProjectManager::productName();
    return product.isEmpty() ? QStringLiteral("Orvane") : product;
}

QString OvCustomDeviceManager::applicationName()
{
    // A backslash would be a folder on this platform: the display program's
    // list is a file of its own next to the main program's.
    return inDisplayProgram() ? QStringLiteral("CustomDevices-Display") : QStringLiteral("CustomDevices");
}

void OvCustomDeviceManager::load()
{
    QSettings store = openStore();
    m_loaded = OvCustomDeviceStore::read(store);
    m_devices = OvCustomDeviceStore::devices(m_loaded);
}

void OvCustomDeviceManager::save() const
{
    const OvCustomDeviceStore::Image image = OvCustomDeviceStore::normalImage(m_devices);
    // Rewriting an unchanged list would only risk what other writers keep.
    if (image == m_loaded)
        return;
    QSettings store = openStore();
    OvCustomDeviceStore::write(store, image);
}

void OvCustomDeviceManager::customEvent(QEvent *event)
{
    if (event->type() != settingsChangedMessage)
        return;
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    const QStringList *keys = message ? message->valueAs<QStringList>() : nullptr;
    if (!keys || !keys->contains(QLatin1String(roleKey)))
        return;
    OvSDNetwork *network = OvSDNetwork::shared();
    if (network->hasCore())
        network->setDeviceRole(OvConfiger::instance()->getConfigInt(QLatin1String(roleKey)));
}
