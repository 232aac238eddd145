#include "timeline/OvTimeCanvasWidget.h"

#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineProgram.h"
#include "timeline/OvTimeProgramWidget.h"

#include "delegates/OvItemDelegate.h"

#include <QHBoxLayout>
#include <QWheelEvent>

namespace {
QWidget *shellOf(QListWidget *list, QListWidgetItem *item) { return item ? list->itemWidget(item) : nullptr; }

void putRow(QWidget *shell, OvTimeProgramWidget *row)
{
    if (shell && shell->layout() && row->parentWidget() != shell) {
        row->setParent(shell);
        shell->layout()->addWidget(row);
        row->show();
    }
}
} // namespace

OvTimeCanvasWidget::OvTimeCanvasWidget(OvTimeLineCanvas *canvas, QWidget *parent)
    : QListWidget(parent), m_canvas(canvas)
{
    setObjectName(QStringLiteral("OvTimeCanvasWidget"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAlternatingRowColors(true);
    setItemDelegate(OvItemDelegate::createPlain());
    setSpacing(0);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QListWidget { background: rgb(11, 11, 11); alternate-background-color: rgb(11, 11, "
                                 "11); }"));
}

OvTimeProgramWidget *OvTimeCanvasWidget::rowAt(int index) const
{
    QListWidgetItem *entry = item(index);
    return entry ? entry->data(OvTimeProgramWidget::listRowRole).value<OvTimeProgramWidget *>() : nullptr;
}

void OvTimeCanvasWidget::addProgramRow(OvTimeLineProgram *node)
{
    OvTimeProgramWidget *row = node->row();
    auto *entry = new QListWidgetItem();
    row->setListItem(entry);
    auto *shell = new QWidget();
    shell->setObjectName(QStringLiteral("programShell"));
    auto *layout = new QHBoxLayout(shell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row);
    entry->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    entry->setData(OvTimeProgramWidget::listRowRole, QVariant::fromValue(row));
    insertItem(0, entry);
    setItemWidget(entry, shell);
    entry->setSizeHint(QSize(100, entryHeight));
    updateRowLayouts();
}

void OvTimeCanvasWidget::removeProgramRow(OvTimeLineProgram *node)
{
    OvTimeProgramWidget *row = node->row();
    QListWidgetItem *entry = row ? row->listItem() : nullptr;
    if (!entry)
        return;
    // The row goes with its node, not with the entry's container.
    if (row->parentWidget() == itemWidget(entry))
        row->setParent(nullptr);
    row->setListItem(nullptr);
    removeItemWidget(entry);
    delete entry;
    updateRowLayouts();
}

void OvTimeCanvasWidget::swapProgramRows(OvTimeLineProgram *a, OvTimeLineProgram *b)
{
    OvTimeProgramWidget *rowA = a->row();
    OvTimeProgramWidget *rowB = b->row();
    QListWidgetItem *p = rowA->listItem();
    QListWidgetItem *q = rowB->listItem();
    if (!p || !q)
        return;
    QWidget *cp = shellOf(this, p);
    QWidget *cq = shellOf(this, q);
    p->setData(OvTimeProgramWidget::listRowRole, QVariant::fromValue(rowB));
    q->setData(OvTimeProgramWidget::listRowRole, QVariant::fromValue(rowA));
    rowA->setListItem(q);
    rowB->setListItem(p);
    // A popped-out row stays outside: the visible place moves to the other
    // entry.
    if (!p->isHidden()) {
        if (q->isHidden()) {
            q->setHidden(false);
            p->setHidden(true);
        } else {
            putRow(cp, rowB);
        }
        putRow(cq, rowA);
    } else if (!q->isHidden()) {
        p->setHidden(false);
        q->setHidden(true);
        putRow(cp, rowB);
    }
    updateRowLayouts();
}

void OvTimeCanvasWidget::updateRowLayouts()
{
    for (int i = 0; i < count(); ++i) {
        if (OvTimeProgramWidget *row = rowAt(i))
            row->updateMainLayout();
    }
}

void OvTimeCanvasWidget::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    for (int i = 0; i < count(); ++i) {
        QWidget *shell = itemWidget(item(i));
        OvTimeProgramWidget *row = rowAt(i);
        if (shell && row && row->parentWidget() == shell)
            shell->resize(viewport()->width(), shell->height());
    }
}

void OvTimeCanvasWidget::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QListWidget::wheelEvent(event);
        return;
    }
    event->accept();
    QListWidgetItem *entry = itemAt(event->position().toPoint());
    OvTimeProgramWidget *row =
        entry ? entry->data(OvTimeProgramWidget::listRowRole).value<OvTimeProgramWidget *>() : nullptr;
    if (!row || !row->timeLine())
        return;
    OvTimeLine *ruler = row->timeLine();
    ruler->setPointTime(int(ruler->pointTime() - event->angleDelta().y() / 120.0 * wheelStepMs));
}

void OvTimeCanvasWidget::showHiddenRowsLayers(bool visible)
{
    for (int i = 0; i < count(); ++i) {
        if (item(i)->isHidden()) {
            if (OvTimeProgramWidget *row = rowAt(i))
                row->setLayerListVisible(visible);
        }
    }
}

void OvTimeCanvasWidget::showEvent(QShowEvent *event)
{
    QListWidget::showEvent(event);
    showHiddenRowsLayers(true);
}

void OvTimeCanvasWidget::hideEvent(QHideEvent *event)
{
    QListWidget::hideEvent(event);
    showHiddenRowsLayers(false);
}
