#include "control/linkage/OvCustomDeviceManager.h"

#include "project/OvProjectManager.h"
#include "shell/OvSDNetwork.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QSettings>

namespace {

const QString userNameKey = QStringLiteral("userName");
const QString addressKey = QStringLiteral("address");
const QString roleValueKey = QStringLiteral("role");
const QString productKey = QStringLiteral("product");
const QString versionKey = QStringLiteral("product_version");
const QString hostKey = QStringLiteral("host");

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
    for (const QString &group : store.childGroups()) {
        store.beginGroup(group);
        Device device;
        QVariantMap keys;
        for (const QString &key : store.childKeys())
            keys.insert(key, store.value(key));
        m_loaded.insert(group, keys);
        device.node.name = keys.take(userNameKey).toString();
        device.node.address = QHostAddress(keys.take(addressKey).toString());
        device.node.role = keys.take(roleValueKey).toInt();
        device.node.identifier = keys.take(productKey).toString();
        device.node.version = keys.take(versionKey).toString();
        device.host = keys.take(hostKey).toString();
        device.otherKeys = keys;
        store.endGroup();
        m_devices.append(device);
    }
}

QVariantMap OvCustomDeviceManager::normalGroup(const Device &device)
{
    QVariantMap keys = device.otherKeys;
    keys.insert(userNameKey, device.node.name);
    keys.insert(addressKey, device.node.address.isNull() ? QString() : device.node.address.toString());
    keys.insert(roleValueKey, int(device.node.role));
    keys.insert(productKey, device.node.identifier);
    keys.insert(versionKey, device.node.version);
    keys.insert(hostKey, device.host);
    return keys;
}

OvCustomDeviceManager::StoreImage OvCustomDeviceManager::normalImage() const
{
    StoreImage image;
    for (int i = 0; i < m_devices.size(); ++i)
        image.insert(QStringLiteral("custom %1").arg(i), normalGroup(m_devices.at(i)));
    return image;
}

void OvCustomDeviceManager::save() const
{
    const StoreImage image = normalImage();
    // Rewriting an unchanged list would only risk what other writers keep.
    if (image == m_loaded)
        return;
    QSettings store = openStore();
    store.clear();
    for (auto group = image.cbegin(); group != image.cend(); ++group) {
        store.beginGroup(group.key());
        for (auto key = group.value().cbegin(); key != group.value().cend(); ++key)
            store.setValue(key.key(), key.value());
        store.endGroup();
    }
    store.sync();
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
