// Fuzz target: the custom-device store, as the settings file of the store
// (INI text) that another program or a person may have written. Whatever
// reads must make devices, and the normal form of those devices must read
// back as the same devices.
#include "OvFuzzQt.h"

#include "control/linkage/OvCustomDeviceStore.h"

#include <QSettings>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("CustomDevices.conf"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    QSettings store(path, QSettings::IniFormat);
    const OvCustomDeviceStore::Image image = OvCustomDeviceStore::read(store);
    const QList<OvCustomDeviceStore::Device> devices = OvCustomDeviceStore::devices(image);
    OvFuzz::require(devices.size() == image.size());
    const OvCustomDeviceStore::Image normal = OvCustomDeviceStore::normalImage(devices);
    const QString copyPath = folder.filePath(QStringLiteral("Normal.conf"));
    QFile::remove(copyPath);
    {
        QSettings copy(copyPath, QSettings::IniFormat);
        OvCustomDeviceStore::write(copy, normal);
    }
    QSettings copy(copyPath, QSettings::IniFormat);
    const QList<OvCustomDeviceStore::Device> again = OvCustomDeviceStore::devices(OvCustomDeviceStore::read(copy));
    OvFuzz::require(again.size() == devices.size());
    for (int i = 0; i < again.size(); ++i)
        OvFuzz::require(again.at(i).node.role == devices.at(i).node.role
                        && again.at(i).node.name == devices.at(i).node.name);
    return 0;
}
