#include "displays/OvW2PortCells.h"

#include "displays/OvW2CfgDlg.h"
#include "menus/OvMenuCommandTable.h"
#include "w2/W2SplitRules.h"

#include <QApplication>
#include <QCoreApplication>

QList<OvW2PortCells::Cell> OvW2PortCells::portRects(int width, int height) const
{
    QList<Cell> cells;
    for (const W2SplitRules::Region &region : W2SplitRules::splitRects(QSize(width, height)))
        cells.append({region.rect, region.name});
    return cells;
}

// The page sends its commands at once, so there is no result to take over.
void OvW2PortCells::showSettings(QWidget *parent)
{
    auto *page = new OvW2CfgDlg;
    OvFrameDialog dialog(QCoreApplication::translate("W2Manager", "W2配置"), page, OvFrameDialog::Close,
                         parent ? parent : QApplication::activeWindow(), false);
    dialog.setMargin(19, 19, 19, 10);
    dialog.exec();
}

void OvW2PortCells::registerMenuCommand()
{
    ::registerMenuCommand(settingsMenuCommand, [] { shared()->showSettings(nullptr); });
}
