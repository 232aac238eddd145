#include "control/linkage/OvCustomDeviceStore.h"

#include <QSettings>

namespace {

const QString userNameKey = QStringLiteral("userName");
const QString addressKey = QStringLiteral("address");
const QString roleKey = QStringLiteral("role");
const QString productKey = QStringLiteral("product");
const QString versionKey = QStringLiteral("product_version");
const QString hostKey = QStringLiteral("host");

} // namespace

OvCustomDeviceStore::Image OvCustomDeviceStore::read(QSettings &store)
{
    Image image;
    for (const QString &group : store.childGroups()) {
        store.beginGroup(group);
        QVariantMap keys;
        for (const QString &key : store.childKeys())
            keys.insert(key, store.value(key));
        store.endGroup();
        image.insert(group, keys);
    }
    return image;
}

QList<OvCustomDeviceStore::Device> OvCustomDeviceStore::devices(const Image &image)
{
    QList<Device> list;
    for (QVariantMap keys : image) {
        Device device;
        device.node.name = keys.take(userNameKey).toString();
        // An address that does not parse stays null.
        device.node.address = QHostAddress(keys.take(addressKey).toString());
        device.node.role = keys.take(roleKey).toInt();
        device.node.identifier = keys.take(productKey).toString();
        device.node.version = keys.take(versionKey).toString();
        device.host = keys.take(hostKey).toString();
        device.otherKeys = keys;
        list.append(device);
    }
    return list;
}

OvCustomDeviceStore::Image OvCustomDeviceStore::normalImage(const QList<Device> &devices)
{
    Image image;
    for (int i = 0; i < devices.size(); ++i) {
        const Device &device = devices.at(i);
        QVariantMap keys = device.otherKeys;
        keys.insert(userNameKey, device.node.name);
        keys.insert(addressKey, device.node.address.isNull() ? QString() : device.node.address.toString());
        keys.insert(roleKey, int(device.node.role));
        keys.insert(productKey, device.node.identifier);
        keys.insert(versionKey, device.node.version);
        keys.insert(hostKey, device.host);
        image.insert(QStringLiteral("custom %1").arg(i), keys);
    }
    return image;
}

void OvCustomDeviceStore::write(QSettings &store, const Image &image)
{
    store.clear();
    for (auto group = image.cbegin(); group != image.cend(); ++group) {
        store.beginGroup(group.key());
        for (auto key = group.value().cbegin(); key != group.value().cend(); ++key)
            store.setValue(key.key(), key.value());
        store.endGroup();
    }
    store.sync();
}
