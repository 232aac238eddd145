#include "menus/OvMenuRows.h"

#include "menus/OvDynamicMenu.h"

#include <QCoreApplication>

namespace OvMenuRows {

QString iconPath(const char *icon)
{
    const QString name = QString::fromUtf8(icon);
    if (name.isEmpty() || name.startsWith(QLatin1String(":/")))
        return name;
    return QStringLiteral(":/menu/Resources/menu/") + name;
}

QString menuText(const char *text)
{
    return QCoreApplication::translate("OvMenuManager", text);
}

void addRow(OvDynamicMenu *menu, const Row &row)
{
    if (row.id == kSeparator) {
        menu->addSeparator();
        return;
    }
    menu->addItem(row.parent, row.id, row.isAction, menuText(row.text), QString::fromLatin1(row.shortcut),
                  iconPath(row.icon), row.checkable);
}

void addRows(OvDynamicMenu *menu, std::initializer_list<Row> rows)
{
    for (const Row &row : rows)
        addRow(menu, row);
}

}
