#pragma once
// The custom-device store's form: every group of the store is one device,
// whatever its name; six keys of a group make its node record and host,
// any further keys stay with the device. Its normal form names the groups
// "custom 0", "custom 1", ... in the devices' order. Reading and writing
// work on a settings object of any format; nothing else is touched.
#include "network/link/OvNetData.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

class QSettings;

class OvCustomDeviceStore
{
public:
    struct Device
    {
        OvNetData node;
        QString host;
        // The keys of the device's group besides the six read.
        QVariantMap otherKeys;
    };
    // Group name to its keys.
    using Image = QMap<QString, QVariantMap>;

    static Image read(QSettings &store);
    static QList<Device> devices(const Image &image);
    static Image normalImage(const QList<Device> &devices);
    // Replaces the whole store by the image.
    static void write(QSettings &store, const Image &image);
};
