#include "smallwidgets/OvToolTip.h"

#include <QPainter>

OvToolTip::OvToolTip(QWidget *parent) : QWidget(parent)
{
    if (parent) {
        parent->installEventFilter(this);
        resize(parent->size());
    }
    hide();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

bool OvToolTip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent())
        resize(parentWidget()->size());
    return QWidget::eventFilter(watched, event);
}

void OvToolTip::paintEvent(QPaintEvent *)
{
    if (!painter)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    painter(p);
}
