#include "ui/medialibrary/OvMediaTileStandIn.h"

#include "ui/medialibrary/OvMediaContainerBase.h"
#include "ui/medialibrary/OvMediaDragFormat.h"

#include "media/E_MediaType.h"
#include "media/OvMediaItemBase.h"

#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int nameHeight = 22;
} // namespace

OvMediaTileStandIn::OvMediaTileStandIn(OvMediaContainerBase *container) : OvMediaDisplayWidget(container)
{
    setFocusPolicy(Qt::StrongFocus);
    OvMsgEngine::instance()->subscribe(this, StartPrePlan);
}

bool OvMediaTileStandIn::setNode(OvMediaNode *node)
{
    const bool bound = OvMediaDisplayWidget::setNode(node);
    update();
    return bound;
}

void OvMediaTileStandIn::setDisplayFlag(int flag)
{
    OvMediaDisplayWidget::setDisplayFlag(flag);
    update();
}

void OvMediaTileStandIn::setPrePlanNumber(int number)
{
    m_number = number;
    update();
}

void OvMediaTileStandIn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x1d, 0x1d, 0x1d));
    OvMediaItemBase *item = mediaItem();
    const QRect picture(2, 2, width() - 4, height() - nameHeight - 4);
    if (item)
        painter.drawPixmap(picture, item->displayThumbnail());
    painter.setPen(Qt::white);
    QString name = item ? item->name() : QString();
    if (m_number > 0)
        name = QStringLiteral("%1  %2").arg(m_number).arg(name);
    painter.drawText(QRect(4, height() - nameHeight, width() - 8, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(name, Qt::ElideRight, width() - 8));
    if (displayFlag() == 1) {
        painter.setPen(QPen(QColor(0x22, 0x8b, 0xff), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void OvMediaTileStandIn::mousePressEvent(QMouseEvent *event)
{
    m_pressPoint = event->pos();
    event->accept();
}

void OvMediaTileStandIn::mouseMoveEvent(QMouseEvent *event)
{
    if (!mediaItem() || !(event->buttons() & Qt::LeftButton)
        || (event->pos() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    emit itemMouseReleaseSignal(false);
    QList<OvMediaNode *> selection;
    for (OvMediaDisplayWidget *tile : container()->selectedNodes())
        if (tile->node())
            selection.append(tile->node());
    OvMediaDragFormat::startDrag(this, selection, OvMediaDragFormat::Source::Tile);
}

void OvMediaTileStandIn::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        emit itemMouseReleaseSignal(event->button() == Qt::LeftButton);
    event->accept();
}

void OvMediaTileStandIn::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    OvMediaItemBase *item = mediaItem();
    if (!item)
        return;
    if (item->mediaType() == MT_PrePlan)
        invokePrePlan(true);
    else
        OvMsgEngine::instance()->sendMessage(ReplaceCanvasMedia, item, true);
}

void OvMediaTileStandIn::customEvent(QEvent *event)
{
    if (int(event->type()) == StartPrePlan) {
        event->accept();
        const auto *message = dynamic_cast<OvDataEvent *>(event);
        if (message && message->data() == static_cast<void *>(this))
            invokePrePlan(true);
        return;
    }
    OvMediaDisplayWidget::customEvent(event);
}
