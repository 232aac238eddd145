#include "shell/OvShellStyleSheets.h"

#include "style/OvUikitResources.h"

#include <QFile>
#include <QWidget>

#include <mutex>

static void initShellResources()
{
    Q_INIT_RESOURCE(shell_resources);
}

void OvShellResources::ensureLoaded()
{
    static std::once_flag once;
    std::call_once(once, [] {
        initShellResources();
        OvUikitResources::ensureLoaded();
    });
}

const OvStyleSheet::Table &shellStyleSheetTable()
{
    static const OvStyleSheet::Table table = [] {
        OvStyleSheet::Table built = styleSheetTable();
        built[OvShellStyleSheet::DeviceSelection] = QStringLiteral("qss_dlg_device_selection.qss");
        built[OvShellStyleSheet::NetworkStatusPanel] = QStringLiteral("qss_dlg_network_status_panel.qss");
        return built;
    }();
    return table;
}

QString styleSheetPath(int id)
{
    const OvStyleSheet::Table &table = shellStyleSheetTable();
    const auto entry = table.find(id);
    return OvStyleSheet::resourceFolder() + (entry == table.end() ? QString() : entry->second);
}

void applyStyleSheet(int id, QWidget *widget)
{
    OvShellResources::ensureLoaded();
    applyStyleSheet(shellStyleSheetTable(), id, widget);
}

QString loadApplicationStyleSheet()
{
    OvShellResources::ensureLoaded();
    QFile file(OvStyleSheet::resourceFolder() + QStringLiteral("Orvane.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}
