#include "dragline/OvListItemDragLine.h"

#include "datapack/ObjectSeeker.h"

#include <QBoxLayout>
#include <QListWidgetItem>
#include <QMouseEvent>
#include <QPainter>

using namespace __OvListItemDragLine;

namespace {
QPoint eventPosition(const EventPtr &event)
{
    return std::any_cast<QPoint>(event->data);
}
}

OvListItemDragLine::OvListItemDragLine(QListWidgetItem *listItem, QWidget *content, const QColor &colour,
                                       int thickness, int lineOrientation)
    : QWidget(nullptr), item(listItem), bar(new QWidget), barColour(colour), orientation(lineOrientation)
{
    QBoxLayout *layout = nullptr;
    if (orientation == 2) {
        layout = new QVBoxLayout(this);
        bar->setFixedHeight(thickness);
        minExtent = thickness + content->minimumHeight();
        maxExtent = thickness + content->maximumHeight();
        gripTest = [](int, int height, const QPoint &pos) { return pos.y() >= height - 5; };
    } else {
        layout = new QHBoxLayout(this);
        bar->setFixedWidth(thickness);
        minExtent = thickness + content->minimumWidth();
        maxExtent = thickness + content->maximumWidth();
        gripTest = [](int width, int, const QPoint &pos) { return pos.x() >= width - 5; };
    }
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    layout->addWidget(bar);
    bar->installEventFilter(this);

    ObjectSeeker(this).descendants(true).byClassName("QWidget", true).forEach([this](QObject *const &object) {
        auto *widget = static_cast<QWidget *>(object);
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    });

    idleTarget = [this](const StatePtr &, const EventPtr &) {
        setCursor(Qt::ArrowCursor);
        auto state = std::make_shared<State>();
        TransitionPtr toHover = Transition::create(hoverTarget);
        toHover->reject = [this](const EventPtr &event) { return !gripTest(width(), height(), eventPosition(event)); };
        state->addTransition("MouseMoveEvent", toHover);
        return state;
    };
    hoverTarget = [this](const StatePtr &, const EventPtr &) {
        setCursor(Qt::SizeVerCursor);
        auto state = std::make_shared<State>();
        TransitionPtr toIdle = Transition::create(idleTarget);
        toIdle->reject = [this](const EventPtr &event) { return gripTest(width(), height(), eventPosition(event)); };
        state->addTransition("MouseMoveEvent", toIdle);
        state->addTransition("MousePressEvent", resizeTarget);
        return state;
    };
    resizeTarget = [this](const StatePtr &, const EventPtr &event) {
        pressHint = item ? item->sizeHint() : QSize();
        pressPosition = event ? eventPosition(event) : QPoint();
        auto state = std::make_shared<State>();
        state->addTransition("MouseMoveEvent", &StateMachine::stayTarget,
                             [this](const StatePtr &, const EventPtr &move) {
                                 resizeStep(eventPosition(move));
                                 if (move->callback)
                                     move->callback();
                             });
        state->addTransition("MouseReleaseEvent", hoverTarget);
        return state;
    };
    start(idleTarget);
}

void OvListItemDragLine::resizeStep(const QPoint &position)
{
    int extent = orientation == 2 ? pressHint.height() + (position.y() - pressPosition.y())
                                  : pressHint.width() + (position.x() - pressPosition.x());
    extent = qMin(qMax(extent, minExtent), maxExtent);
    if (item)
        item->setSizeHint(orientation == 2 ? QSize(100, extent) : QSize(extent, 100));
}

bool OvListItemDragLine::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == bar && event->type() == QEvent::Paint) {
        QPainter painter(bar);
        painter.fillRect(bar->rect(), barColour);
        return QWidget::eventFilter(watched, event);
    }
    EventPtr machineEvent;
    switch (event->type()) {
    case QEvent::MouseButtonPress: machineEvent = Event::make<MousePressEvent>(); break;
    case QEvent::MouseMove: machineEvent = Event::make<MouseMoveEvent>(); break;
    case QEvent::MouseButtonRelease: machineEvent = Event::make<MouseReleaseEvent>(); break;
    default: return QWidget::eventFilter(watched, event);
    }
    auto *mouse = static_cast<QMouseEvent *>(event);
    machineEvent->data = mouse->pos();
    bool consumed = false;
    machineEvent->callback = [mouse, &consumed] {
        mouse->accept();
        consumed = true;
    };
    postEvent(machineEvent);
    machineEvent->callback = nullptr;
    return consumed;
}
