#include "maskwidget/OvMaskWidget.h"

#include <QEvent>
#include <QPainter>

OvMaskWidget::OvMaskWidget(const QMargins &margins, QWidget *parent) : QWidget(parent), edgeMargins(margins)
{
    if (parent)
        parent->installEventFilter(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    fitToParent();
}

void OvMaskWidget::setMargins(const QMargins &margins)
{
    edgeMargins = margins;
    fitToParent();
}

void OvMaskWidget::fitToParent()
{
    QWidget *owner = parentWidget();
    if (!owner)
        return;
    const QRect area(QPoint(0, 0), owner->size());
    setGeometry(area.adjusted(edgeMargins.left(), edgeMargins.top(), edgeMargins.right(), edgeMargins.bottom()));
    update();
}

void OvMaskWidget::paintWith(const std::function<void(QPainter &)> &painter)
{
    maskPainter = painter;
    if (maskPainter) {
        raise();
        show();
    } else {
        hide();
    }
    update();
}

bool OvMaskWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        fitToParent();
    return QWidget::eventFilter(watched, event);
}

void OvMaskWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (maskPainter)
        maskPainter(painter);
}

OvMaskWidget *OvMaskWidget::maskOn(QWidget *widget, const QString &name)
{
    if (!widget)
        return nullptr;
    OvMaskWidget *mask = widget->findChild<OvMaskWidget *>(name);
    if (!mask) {
        mask = new OvMaskWidget(QMargins(), widget);
        mask->setObjectName(name);
    }
    mask->raise();
    mask->hide();
    return mask;
}
