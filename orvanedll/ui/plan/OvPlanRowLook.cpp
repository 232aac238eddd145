#include "ui/plan/OvPlanRowLook.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include <QCoreApplication>
#include <QIcon>
#include <QTreeWidgetItem>

namespace OvPlanRowLook {

namespace States {
enum { InitAfter = 1, InitReady = 3, InitFailed = 4, SourceMissing = 6 };
}

bool isUnusable(const OvMediaItemBase *item)
{
    const int init = item->initState();
    return init == States::InitAfter || init == States::InitFailed || item->sourceState() == States::SourceMissing;
}

QString bracketedName(const OvMediaItemBase *item)
{
    auto *group = dynamic_cast<OvMediaGroup *>(item->parent());
    return QLatin1Char('[') + (group ? group->name() : QString()) + QLatin1Char(']') + item->name();
}

void mark(QTreeWidgetItem *row, const OvMediaItemBase *item, const QIcon &readyIcon, bool sayUnknown)
{
    if (isUnusable(item)) {
        row->setIcon(0, QIcon(item->displayThumbnail()));
        for (int column : {0, 1})
            row->setForeground(column, QColor(255, 0, 0));
        if (sayUnknown)
            row->setText(1, QCoreApplication::translate("OvPlanRowLook", "未知"));
    } else if (item->initState() == States::InitReady) {
        if (!readyIcon.isNull())
            row->setIcon(0, readyIcon);
        for (int column : {0, 1})
            row->setForeground(column, QColor(255, 255, 255));
    }
}

} // namespace OvPlanRowLook
