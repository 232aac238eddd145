#pragma once
// The machine's custom devices: station nodes entered for this machine and
// kept in a per-user store of their own ("CustomDevices"), apart from the
// station network's node table. The list is read when the manager is made
// and written back in its normal form (groups "custom 0", "custom 1", ...)
// when it goes, but only when that form differs from what was read; keys
// the manager does not know stay in their device's group. It also hands
// every change of "OrvaneDeviceRole" to the station network.
//
// Made by the main window while it is built (OvWindowServices'
// createCustomDeviceManager) and deleted by its release list. Main thread.
#include "control/linkage/OvCustomDeviceStore.h"

#include <QList>
#include <QObject>
#include <QString>

class OvCustomDeviceManager : public QObject
{
public:
    static constexpr int settingsChangedMessage = 1102;
    static constexpr const char *roleKey = "OrvaneDeviceRole";

    using Device = OvCustomDeviceStore::Device;

    OvCustomDeviceManager();
    ~OvCustomDeviceManager() override;

    // The store's organisation and application names: the product's store
    // for the main program, a file beside it for the display program.
    static QString organisationName();
    static QString applicationName();

    // Read-only: the list is the store's, kept for the next save.
    const QList<Device> &devices() const { return m_devices; }

    // Released by the main window's release list.
    bool deleteAtRelease = true;

protected:
    void customEvent(QEvent *event) override;

private:
    void load();
    void save() const;

    QList<Device> m_devices;
    OvCustomDeviceStore::Image m_loaded;
};
