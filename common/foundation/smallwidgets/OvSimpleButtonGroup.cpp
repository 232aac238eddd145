#include "smallwidgets/OvSimpleButtonGroup.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>

OvSimpleButtonGroup::OvSimpleButtonGroup(QWidget *parent)
    : QWidget(parent), layoutBuilder(horizontalBuilder())
{
    if (!parent)
        return;
    parent->installEventFilter(this);
    parent->setMouseTracking(true);
    opacity = new QGraphicsOpacityEffect(this);
    opacity->setOpacity(1.0);
    setGraphicsEffect(opacity);
    animation = new QPropertyAnimation(opacity, "opacity", this);
    animation->setDuration(500);
    connect(animation, &QPropertyAnimation::finished, this, &OvSimpleButtonGroup::slot_animation_finished);
}

OvSimpleButtonGroup::LayoutBuilder OvSimpleButtonGroup::horizontalBuilder()
{
    return [](OvSimpleButtonGroup *group, const QList<QWidget *> &list) {
        auto *layout = new QHBoxLayout(group);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (QWidget *button : list)
            layout->addWidget(button);
    };
}

OvSimpleButtonGroup::LayoutBuilder OvSimpleButtonGroup::verticalBuilder()
{
    return [](OvSimpleButtonGroup *group, const QList<QWidget *> &list) {
        auto *layout = new QVBoxLayout(group);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (QWidget *button : list)
            layout->addWidget(button);
    };
}

void OvSimpleButtonGroup::addButton(QWidget *button, const QSize &size)
{
    button->setParent(this);
    button->setFixedSize(size);
    buttons.append(button);
}

void OvSimpleButtonGroup::headFor(bool show)
{
    if (!autoFade || forcedHidden || show == shown || !animation)
        return;
    shown = show;
    if (show)
        setVisible(true);
    animation->stop();
    animation->setStartValue(show ? 0.0 : 1.0);
    animation->setEndValue(show ? 1.0 : 0.0);
    animation->start();
}

void OvSimpleButtonGroup::slot_animation_finished()
{
    if (!shown)
        hide();
}

void OvSimpleButtonGroup::fadeOut()
{
    // `hovered` follows the parent's enter and leave events.
    if (hovered || !autoFade || forcedHidden || !shown || !animation)
        return;
    shown = false;
    animation->stop();
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    animation->start();
}

void OvSimpleButtonGroup::setForcedHidden(bool hidden)
{
    forcedHidden = hidden;
    if (hidden) {
        if (animation)
            animation->stop();
        hide();
        return;
    }
    if (!autoFade) {
        if (opacity)
            opacity->setOpacity(1.0);
        shown = true;
        show();
    }
}

void OvSimpleButtonGroup::applyGeometryAdjust()
{
    QRect area = geometry();
    if (geometryAdjust)
        geometryAdjust(area);
    setGeometry(area);
}

bool OvSimpleButtonGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != parent())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto *move = static_cast<QMouseEvent *>(event);
        if (move->buttons() == Qt::NoButton) {
            QRect area = geometry();
            if (hoverRectAdjust)
                hoverRectAdjust(area);
            headFor(area.contains(move->pos()));
        }
        break;
    }
    case QEvent::Enter:
        hovered = true;
        headFor(true);
        break;
    case QEvent::Leave:
        hovered = false;
        headFor(false);
        break;
    case QEvent::Resize:
        applyGeometryAdjust();
        break;
    case QEvent::Show:
        if (layoutPending) {
            layoutPending = false;
            if (layoutBuilder)
                layoutBuilder(this, buttons);
        }
        headFor(true);
        QTimer::singleShot(5000, this, &OvSimpleButtonGroup::fadeOut);
        break;
    default:
        break;
    }
    return false;
}

void OvSimpleButtonGroup::paintEvent(QPaintEvent *)
{
    if (!paintBackground)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect().adjusted(0, 0, 0, 30)), 5, 5);
    painter.fillPath(path, QColor(29, 29, 29));
}
