#include "viewers/OvHeaderViewer.h"

OvHeaderViewer::OvHeaderViewer(Qt::Orientation orientation, QWidget *parent) : QHeaderView(orientation, parent) {}

void OvHeaderViewer::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (sectionPainter)
        sectionPainter(painter, rect, logicalIndex);
    else
        QHeaderView::paintSection(painter, rect, logicalIndex);
}
