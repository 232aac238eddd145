#include "style/OvStyleSheet.h"

#include "style/OvUikitResources.h"

#include <QFile>
#include <QWidget>

namespace {

QString readWholeText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString OvStyleSheet::resourceFolder()
{
    return QStringLiteral(":/Orvane/Resources/");
}

const OvStyleSheet::Table &styleSheetTable()
{
    static const OvStyleSheet::Table table = {
        {OvStyleSheet::WindowOrvane, QStringLiteral("qss_window_orvane.qss")},
        {OvStyleSheet::WidgetCommon, QStringLiteral("qss_widget_common.qss")},
        {OvStyleSheet::Dialog, QStringLiteral("OrvaneDialog.qss")},
        {OvStyleSheet::DialogDisplay, QStringLiteral("qss_dlg_display_defualt.qss")},
        {OvStyleSheet::DialogDisplaySetting, QStringLiteral("qss_dlg_display_setting.qss")},
        {OvStyleSheet::DialogAio, QStringLiteral("qss_dlg_aio_default.qss")},
        {OvStyleSheet::DialogAioDemandConfig, QStringLiteral("qss_dlg_aio_demand_config.qss")},
        {OvStyleSheet::DialogWorkModel, QStringLiteral("qss_dlg_workmodel.qss")},
    };
    return table;
}

void applyStyleSheet(const OvStyleSheet::Table &table, int id, QWidget *widget)
{
    if (!widget)
        return;
    OvUikitResources::ensureLoaded();
    const auto entry = table.find(id);
    const QString fileName = entry == table.end() ? QString() : entry->second;
    widget->setStyleSheet(readWholeText(OvStyleSheet::resourceFolder() + fileName));
}

QString loadDialogStyleSheet()
{
    OvUikitResources::ensureLoaded();
    return readWholeText(OvStyleSheet::resourceFolder() + QStringLiteral("OrvaneDialog.qss"));
}
