#include "ui/mainwindow/OvListWidget.h"

#include "ui/medialibrary/OvGroupNaviItem.h"

#include "commands/OvUserCallerImpl.h"
#include "media/OvMediaGroup.h"

#include <QDropEvent>

namespace {

// Moves the listed nodes, in list order, to the end of the target group.
constexpr int appendIntoGroup = 2;

} // namespace

OvListWidget::OvListWidget(QWidget *parent) : QListWidget(parent)
{
    connect(this, &OvListWidget::drop_Signal, this, &OvListWidget::on_drop_Signal);
}

void OvListWidget::dragEnterEvent(QDragEnterEvent *event)
{
    QListWidget::dragEnterEvent(event);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void OvListWidget::dragMoveEvent(QDragMoveEvent *event)
{
    QListWidget::dragMoveEvent(event);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void OvListWidget::dropEvent(QDropEvent *event)
{
    QListWidget::dropEvent(event);
    emit drop_Signal();
}

QStringList OvListWidget::reorderedGroupIds(QString *parentId) const
{
    QStringList ids;
    OvMediaNode *parent = nullptr;
    for (int row = 0; row < count(); ++row) {
        const auto *tab = qobject_cast<OvGroupNaviItem *>(itemWidget(item(row)));
        OvMediaGroup *group = tab ? tab->group() : nullptr;
        if (!group)
            continue;
        if (!parent)
            parent = group->parent();
        // Only siblings of the first tab's group take part in its parent's order.
        if (group->parent() == parent)
            ids.append(group->safeId());
    }
    if (!parent || ids.isEmpty())
        return {};
    if (parentId)
        *parentId = parent->safeId();
    return ids;
}

void OvListWidget::on_drop_Signal()
{
    // The groups move through the media library's move command (every
    // station runs it, and it can be undone), never by sorting the model
    // here: appending the shown groups in row order leaves the groups that no
    // row shows in front, in their own order.
    QString parentId;
    const QStringList ids = reorderedGroupIds(&parentId);
    if (!ids.isEmpty())
        OvUserCallerImpl::instance()->moveMediaNodes(ids, parentId, appendIntoGroup);
}
