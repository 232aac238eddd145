// The frameless dialog's window behaviour: the pointer's state machine that
// moves it by its title and resizes it by its edges, the edge cursors,
// maximising, and the mouse events that drive it.
#include "dialogs/OvFrameDialog.h"

#include "dialogs/OvDialogContentBase.h"
#include "dialogs/OvFrameDialogEvents.h"
#include "dialogs/OvFrameDialogUi.h"
#include "widgets/OvButtonStyle.h"
#include "windowfilters/OvEventTriggerEventFilter.h"

#include <QApplication>
#include <QMouseEvent>

using namespace OvFrameDialogSpace__;

namespace {
QPoint pointData(const EventPtr &event)
{
    const QPoint *p = std::any_cast<QPoint>(&event->data);
    return p ? *p : QPoint();
}

int intData(const std::any &data)
{
    const int *v = std::any_cast<int>(&data);
    return v ? *v : 0;
}

} // namespace

// ---------------------------------------------------------------- window behaviour

void OvFrameDialog::initStateMachine()
{
    trackingBuilder = [this](const StatePtr &, const EventPtr &) { return makeTrackingState(); };
    normalBuilder = [this](const StatePtr &, const EventPtr &) { return makeNormalState(); };
    edgeBuilder = [this](const StatePtr &, const EventPtr &event) {
        return makeEdgeState(event ? intData(event->data) : 0);
    };
    titleBuilder = [this](const StatePtr &, const EventPtr &) { return makeTitleState(); };
    start(trackingBuilder);
}

StatePtr OvFrameDialog::makeTrackingState()
{
    auto state = std::make_shared<State>();
    state->addTransition("AdapterMoveEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &, const EventPtr &event) { classify(pointData(event)); });
    // Leaving starts the region again in the normal state: arrow cursor.
    state->addTransition("AdapterLeaveEvent", trackingBuilder);
    state->addRegion(normalBuilder);
    return state;
}

StatePtr OvFrameDialog::makeNormalState()
{
    setCursor(Qt::ArrowCursor);
    auto state = std::make_shared<State>();
    state->addTransition("AdapterBoundEvent", edgeBuilder);
    state->addTransition("AdapterHeaderEvent", titleBuilder);
    return state;
}

StatePtr OvFrameDialog::makeEdgeState(int edges)
{
    auto state = std::make_shared<State>();
    state->data = edges;
    setEdgeCursor(edges);
    state->addTransition("AdapterBoundEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &source, const EventPtr &event) {
                             source->data = intData(event->data);
                             setEdgeCursor(intData(event->data));
                         });
    state->addTransition("AdapterNoneEvent", normalBuilder);
    state->addTransition("AdapterHeaderEvent", titleBuilder);
    state->addTransition("AdapterDragEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &source, const EventPtr &event) {
                             resizeByEdges(intData(source->data), pointData(event));
                         });
    return state;
}

StatePtr OvFrameDialog::makeTitleState()
{
    setCursor(Qt::ArrowCursor);
    auto state = std::make_shared<State>();
    state->addTransition("AdapterNoneEvent", normalBuilder);
    state->addTransition("AdapterBoundEvent", edgeBuilder);
    state->addTransition("AdapterPressEvent", &StateMachine::stayTarget, &StateMachine::keepEventData);
    state->addTransition("AdapterDragEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &source, const EventPtr &event) {
                             moveByTitle(source, pointData(event));
                         });
    return state;
}

void OvFrameDialog::setEdgeCursor(int edges)
{
    switch (edges) {
    case 1:
    case 2:
        setCursor(Qt::SizeHorCursor);
        break;
    case 4:
    case 8:
        setCursor(Qt::SizeVerCursor);
        break;
    case 5:
    case 10:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case 6:
    case 9:
        setCursor(Qt::SizeBDiagCursor);
        break;
    default:
        break;
    }
}

void OvFrameDialog::classify(const QPoint &p)
{
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    if (inner.contains(p)) {
        // The title band is as high as the header, shown or not.
        const QRect body = inner.adjusted(0, ui->header->height(), 0, 0);
        if (body.contains(p))
            postEvent(Event::make<AdapterNoneEvent>());
        else
            postEvent(Event::make<AdapterHeaderEvent>());
        return;
    }
    int edges = 0;
    if (p.x() <= inner.left())
        edges |= ResizeLeft;
    if (p.x() >= inner.right())
        edges |= ResizeRight;
    if (p.y() <= inner.top())
        edges |= ResizeTop;
    if (p.y() >= inner.bottom())
        edges |= ResizeBottom;
    edges &= int(resizeFlags);
    if (edges)
        postEvent(Event::make<AdapterBoundEvent>(edges));
    else
        postEvent(Event::make<AdapterNoneEvent>());
}

QWidget *OvFrameDialog::movingWindow()
{
    return parentWidget() ? parentWidget() : this;
}

void OvFrameDialog::resizeByEdges(int edges, const QPoint &g)
{
    QWidget *window = movingWindow();
    // The wrapper's edge lies a shadow's width outside the frame's.
    const int sw = window == this ? 0 : wrapperMargin();
    QRect r = window->geometry();
    const int minW = window->minimumWidth();
    const int minH = window->minimumHeight();
    if (edges & ResizeLeft)
        r.setLeft(qMin(g.x() - sw, r.right() - minW));
    if (edges & ResizeRight)
        r.setRight(g.x() + sw);
    if (edges & ResizeTop)
        r.setTop(qMin(g.y() - sw, r.bottom() - minH));
    if (edges & ResizeBottom)
        r.setBottom(g.y() + sw);
    window->setGeometry(r);
}

void OvFrameDialog::moveByTitle(const StatePtr &state, const QPoint &g)
{
    const QPoint *pressAt = std::any_cast<QPoint>(&state->data);
    if (!pressAt)
        return; // no press in this state yet
    QWidget *window = movingWindow();
    if (ui->max->isVisible() && ui->max->isChecked()) {
        // Restore first; the grab point keeps its relative place on the
        // restored width. The next drag event moves the restored window.
        const qint32 x = qint32(qint64(normalRect.width()) * g.x() / qMax(1, width()));
        state->data = QPoint(x, pressAt->y());
        ui->max->setChecked(false);
        return;
    }
    const QPoint offset = window == this ? *pressAt : *pressAt + QPoint(wrapperMargin(), wrapperMargin());
    window->move(g - offset);
}

void OvFrameDialog::on_max_toggled(bool checked)
{
    QWidget *wrapper = parentWidget();
    if (!wrapper)
        return;
    ui->max->setToolTip(checked ? QCoreApplication::translate("OvFrameDialog", "还原")
                                : QCoreApplication::translate("OvFrameDialog", "最大化"));
    QLayout *layout = wrapper->layout();
    if (checked) {
        if (layout)
            layout->setContentsMargins(0, 0, 0, 0);
        normalRect = wrapper->normalGeometry();
        wrapper->showMaximized();
    } else {
        if (layout)
            layout->setContentsMargins(wrapperMargin(), wrapperMargin(), wrapperMargin(), wrapperMargin());
        wrapper->showNormal();
        wrapper->setGeometry(normalRect);
    }
}

void OvFrameDialog::mousePressEvent(QMouseEvent *event)
{
    pressed = true;
    postEvent(Event::make<AdapterPressEvent>(event->pos()));
}

void OvFrameDialog::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && pressed)
        postEvent(Event::make<AdapterDragEvent>(event->globalPos()));
    else
        postEvent(Event::make<AdapterMoveEvent>(event->pos()));
}

void OvFrameDialog::mouseReleaseEvent(QMouseEvent *)
{
    pressed = false;
}

void OvFrameDialog::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (ui->max->isVisible() && ui->header->geometry().contains(event->pos()))
        ui->max->toggle();
}

void OvFrameDialog::leaveEvent(QEvent *)
{
    postEvent(Event::make<AdapterLeaveEvent>());
}

bool OvFrameDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter && (watched == ui->centralFrame || watched == ui->buttonGroup)) {
        postEvent(Event::make<AdapterNoneEvent>());
    } else if (watched == parentWidget() && watched->isWidgetType()) {
        auto *wrapper = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && ui->max->isChecked()) {
            if (QLayout *layout = wrapper->layout())
                layout->setContentsMargins(0, 0, 0, 0);
            wrapper->showMaximized();
        } else if (event->type() == QEvent::Paint) {
            paintShadow(wrapper);
        }
    }
    return QWidget::eventFilter(watched, event);
}
