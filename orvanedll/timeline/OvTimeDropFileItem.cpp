#include "timeline/OvTimeDropFileItem.h"

#include "timeline/OvTimeFileItem.h"
#include "timeline/OvTimeLayerItem.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineDropFile.h"

#include <QPainter>

OvTimeDropFileItem::OvTimeDropFileItem(const QMimeData *data, OvTimeLayerItem *row, QObject *parent)
    : OvTimeCellItem(row, parent), m_node(new OvTimeLineDropFile(data))
{
}

OvTimeDropFileItem::~OvTimeDropFileItem() { delete m_node; }

int OvTimeDropFileItem::duration() const { return int(qBound<qint64>(0, m_node->duration(), latestEnd)); }

void OvTimeDropFileItem::setPreviewVisible(bool visible)
{
    m_visible = visible;
    m_row->timeArea()->update();
}

void OvTimeDropFileItem::setStartTime(int time, bool)
{
    m_start = time;
    m_row->timeArea()->update();
}

void OvTimeDropFileItem::paint(QPainter &painter, const OvTimeCellPaintContext &context)
{
    if (!m_visible || !context.ruler)
        return;
    const int h = painter.viewport().height();
    if (m_label.height() != h)
        m_label = OvTimeFileItem::labelImage(m_node->name(), m_node->thumbnail().pixmap(64, 36).toImage(), h,
                                             painter.font());
    OvTimeFileItem::paintFileLook(painter, context, context.ruler->posOfTime(m_start),
                                  context.ruler->posOfTime(endTime()), m_label);
}
