#include "displays/OvMonitorEditStations.h"

#include "shell/OvShellExtensions.h"
#include "dialogs/OvDialogContentBase.h"
#include "dialogs/OvFrameDialog.h"
#include "smalldialogs/OvConnectionPasswords.h"

QString OvMonitorEditStations::connectionPassword(const QString &connectionKey)
{
    OvConnectionPasswords *store = OvConnectionPasswords::instance();
    return connectionKey.isEmpty() || !store ? QString() : store->password(connectionKey);
}

bool OvMonitorEditStations::setConnectionPassword(const QString &connectionKey, const QString &password)
{
    OvConnectionPasswords *store = OvConnectionPasswords::instance();
    return !connectionKey.isEmpty() && store && store->setPassword(connectionKey, password);
}

bool OvMonitorEditStations::leavesOut(const QString &stationKey) const
{
    const Node node = nodeRecord(stationKey);
    if (node.role == DisplayEnd)
        return false;
    if (node.role == Master) {
        const QString own = localNode().address;
        return !(localRole() == ControlEnd && !own.isEmpty() && node.connectedBy.contains(own));
    }
    return true;
}

QString OvMonitorEditStations::pickDisplayStation(const QString &title, QWidget *parent)
{
    OvMonitorEditStations *stations = shared();
    const QString name = QStringLiteral("OvDeviceSelectionWidget");
    if (!stations->hasCore() || !OvShellExtensions::shared().hasContent(name))
        return {};
    QWidget *content = OvShellExtensions::shared().createContent(name, nullptr);
    auto *body = qobject_cast<OvDialogContentBase *>(content);
    if (!body) {
        delete content;
        return {};
    }
    QStringList kept;
    for (const QString &key : stations->stationKeys())
        if (!stations->leavesOut(key))
            kept.append(key);
    body->setParam(&kept);
    OvFrameDialog dialog(title, body, OvFrameDialog::Ok | OvFrameDialog::Cancel, parent);
    if (dialog.exec() != OvFrameDialog::Ok)
        return {};
    QStringList chosen;
    dialog.getResult(&chosen);
    const QString id = chosen.isEmpty() ? QString() : chosen.first().trimmed();
    return id.section(QLatin1Char(':'), 0, 0);
}
