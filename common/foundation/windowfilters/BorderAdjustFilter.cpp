#include "windowfilters/BorderAdjustFilter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

using namespace __BorderAdjustFilterSpace;

namespace {

QPoint pointOf(const EventPtr &event)
{
    const QPoint *p = std::any_cast<QPoint>(&event->data);
    return p ? *p : QPoint();
}

int edgesOf(const EventPtr &event)
{
    const int *e = std::any_cast<int>(&event->data);
    return e ? *e : 0;
}

} // namespace

BorderAdjustFilter::BorderAdjustFilter(QWidget *w, QWidget *h) : QObject(w), window(w), header(h)
{
    window->installEventFilter(this);
    window->setMouseTracking(true);
    if (header)
        header->setMouseTracking(true);
    applyMargins();
    geometryApplier = [](QWidget *target, const QRect &geometry) { target->setGeometry(geometry); };

    pointerIdleTarget = [this](const StatePtr &, const EventPtr &) { return makePointerIdle(); };
    pointerDraggingTarget = [this](const StatePtr &, const EventPtr &) { return makePointerDragging(); };
    zoneNormalTarget = [this](const StatePtr &, const EventPtr &) { return makeZoneNormal(); };
    zoneHeaderTarget = [this](const StatePtr &, const EventPtr &) { return makeZoneHeader(); };
    rootTarget = [this](const StatePtr &, const EventPtr &) { return makeRoot(); };
    start(rootTarget);
}

bool BorderAdjustFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            postEvent(Event::make<MousePressEvent>(static_cast<QMouseEvent *>(event)->pos()));
            break;
        case QEvent::MouseButtonRelease:
            postEvent(Event::make<MouseReleaseEvent>(static_cast<QMouseEvent *>(event)->pos()));
            break;
        case QEvent::MouseButtonDblClick:
            postEvent(Event::make<DoubleClickedEvent>(static_cast<QMouseEvent *>(event)->pos()));
            break;
        case QEvent::MouseMove:
            postEvent(Event::make<MouseMoveEvent>(static_cast<QMouseEvent *>(event)->pos()));
            break;
        case QEvent::Leave:
            postEvent(Event::make<MoveNormalEvent>());
            break;
        case QEvent::WindowStateChange:
            applyMargins();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void BorderAdjustFilter::applyMargins()
{
    const int m = window->isMaximized() ? 0 : borderWidth;
    window->setContentsMargins(m, m, m, m);
}

StatePtr BorderAdjustFilter::makeRoot()
{
    auto root = std::make_shared<State>();
    root->addRegion(pointerIdleTarget);
    root->addRegion(zoneNormalTarget);
    return root;
}

StatePtr BorderAdjustFilter::makePointerIdle()
{
    auto state = std::make_shared<State>();
    state->addTransition("MousePressEvent", [this](const StatePtr &, const EventPtr &event) {
        return makePointerPressed(pointOf(event));
    });
    state->addTransition("MouseMoveEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &, const EventPtr &event) { classifyPosition(pointOf(event)); });
    return state;
}

StatePtr BorderAdjustFilter::makePointerPressed(const QPoint &press)
{
    auto state = std::make_shared<State>();
    state->data = press;
    auto drag = state->addTransition("MouseMoveEvent", pointerDraggingTarget,
                                     [this](const StatePtr &, const EventPtr &event) {
                                         postEvent(Event::make<DragBeginEvent>(pointOf(event)));
                                     });
    drag->reject = [press](const EventPtr &event) {
        return (pointOf(event) - press).manhattanLength() <= QApplication::startDragDistance();
    };
    state->addTransition("MouseReleaseEvent", pointerIdleTarget,
                         [this](const StatePtr &, const EventPtr &event) {
                             postEvent(Event::make<DragEndEvent>(pointOf(event)));
                         });
    return state;
}

StatePtr BorderAdjustFilter::makePointerDragging()
{
    auto state = std::make_shared<State>();
    state->addTransition("MouseMoveEvent", pointerDraggingTarget,
                         [this](const StatePtr &, const EventPtr &event) {
                             postEvent(Event::make<DragMoveEvent>(pointOf(event)));
                         });
    state->addTransition("MouseReleaseEvent", pointerIdleTarget,
                         [this](const StatePtr &, const EventPtr &event) {
                             postEvent(Event::make<DragEndEvent>(pointOf(event)));
                         });
    return state;
}

StatePtr BorderAdjustFilter::makeZoneNormal()
{
    auto state = std::make_shared<State>();
    state->enter = [this] { window->setCursor(Qt::ArrowCursor); };
    state->addTransition("MoveBorderEvent", [this](const StatePtr &, const EventPtr &event) {
        return makeZoneBorder(edgesOf(event));
    });
    state->addTransition("MoveHeaderEvent", zoneHeaderTarget);
    return state;
}

StatePtr BorderAdjustFilter::makeZoneBorder(int edges)
{
    auto state = std::make_shared<State>();
    state->data = edges;
    updateEdgeCursor(edges);
    state->addTransition("MoveNormalEvent", zoneNormalTarget);
    state->addTransition("MoveHeaderEvent", zoneHeaderTarget);
    state->addTransition("MoveBorderEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &source, const EventPtr &event) {
                             updateEdgeCursor(edgesOf(event));
                             source->data = edgesOf(event);
                         });
    state->addTransition("DragMoveEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &source, const EventPtr &event) {
                             const int *kept = std::any_cast<int>(&source->data);
                             resizeByEdges(kept ? *kept : 0, pointOf(event));
                         });
    state->addTransition("DragEndEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &, const EventPtr &event) { keepReachable(pointOf(event)); });
    return state;
}

StatePtr BorderAdjustFilter::makeZoneHeader()
{
    auto state = std::make_shared<State>();
    state->enter = [this] { window->setCursor(Qt::ArrowCursor); };
    state->addTransition("MoveNormalEvent", zoneNormalTarget);
    state->addTransition("MoveBorderEvent", [this](const StatePtr &, const EventPtr &event) {
        return makeZoneBorder(edgesOf(event));
    });
    state->addTransition("DragBeginEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &source, const EventPtr &event) {
                             beginMove(source, pointOf(event));
                         });
    state->addTransition("DragMoveEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &source, const EventPtr &event) {
                             moveWindow(source, pointOf(event));
                         });
    state->addTransition("DragEndEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &, const EventPtr &event) { keepReachable(pointOf(event)); });
    state->addTransition("DoubleClickedEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &, const EventPtr &) { toggleMaximized(); });
    return state;
}

void BorderAdjustFilter::classifyPosition(const QPoint &p)
{
    const int b = window->isMaximized() ? 0 : borderWidth;
    const int w = window->width();
    const int h = window->height();
    const QRect inner = QRect(0, 0, w, h).adjusted(b, b, -b, -b);
    if (inner.contains(p) || window->isFullScreen()) {
        if (header && header->geometry().contains(p))
            postEvent(Event::make<MoveHeaderEvent>(p));
        else
            postEvent(Event::make<MoveNormalEvent>());
        return;
    }
    int edges = 0;
    if (p.x() <= 2)
        edges |= EdgeLeft;
    if (p.x() >= w - b)
        edges |= EdgeRight;
    if (p.y() <= 2)
        edges |= EdgeTop;
    if (p.y() >= h - b)
        edges |= EdgeBottom;
    postEvent(Event::make<MoveBorderEvent>(edges));
}

bool BorderAdjustFilter::edgeCursor(int edges, Qt::CursorShape *shape)
{
    switch (edges) {
    case EdgeLeft:
    case EdgeRight:
        *shape = Qt::SizeHorCursor;
        return true;
    case EdgeTop:
    case EdgeBottom:
        *shape = Qt::SizeVerCursor;
        return true;
    case EdgeLeft | EdgeTop:
    case EdgeRight | EdgeBottom:
        *shape = Qt::SizeFDiagCursor;
        return true;
    case EdgeRight | EdgeTop:
    case EdgeLeft | EdgeBottom:
        *shape = Qt::SizeBDiagCursor;
        return true;
    default:
        return false;
    }
}

void BorderAdjustFilter::updateEdgeCursor(int edges)
{
    Qt::CursorShape shape;
    if (edgeCursor(edges, &shape))
        window->setCursor(shape);
}

void BorderAdjustFilter::resizeByEdges(int edges, const QPoint &p)
{
    const QPoint g = window->mapToGlobal(p);
    QRect r = window->geometry();
    const int mw = window->minimumWidth();
    const int mh = window->minimumHeight();
    if (edges & EdgeLeft)
        r.setLeft(qMin(g.x(), r.right() - mw));
    if (edges & EdgeRight)
        r.setRight(g.x());
    if (edges & EdgeTop)
        r.setTop(qMin(g.y(), r.bottom() - mh));
    if (edges & EdgeBottom)
        r.setBottom(g.y());
    r.setWidth(qMin(r.width(), maximumSize.width()));
    r.setHeight(qMin(r.height(), maximumSize.height()));
    geometryApplier(window, r);
}

void BorderAdjustFilter::beginMove(const StatePtr &state, const QPoint &p)
{
    if (!window->isMaximized() && !window->isFullScreen()) {
        state->data = p;
        return;
    }
    const QRect normal = window->normalGeometry();
    const double ratio = window->width() > 0 ? double(p.x()) / window->width() : 0.0;
    const QPoint g = window->mapToGlobal(p);
    window->showNormal();
    const int offX = int(normal.width() * ratio);
    // The restore may reach the window later (the platform reports it
    // asynchronously), so the normal size is given along with the position.
    window->setGeometry(QRect(QPoint(g.x() - offX, g.y() - p.y()), normal.size()));
    state->data = QPoint(offX, p.y());
}

void BorderAdjustFilter::moveWindow(const StatePtr &state, const QPoint &p)
{
    const QPoint *grab = std::any_cast<QPoint>(&state->data);
    if (!grab)
        return; // no drag began in this state
    window->move(window->mapToGlobal(p) - *grab);
}

QPoint BorderAdjustFilter::reachablePosition(QPoint t, int width, const QRect &a)
{
    const int margin = 50;
    if (t.y() >= a.bottom() - margin)
        t.setY(a.bottom() - margin);
    if (t.y() <= a.top())
        t.setY(a.top());
    if (t.x() >= a.right() - margin)
        t.setX(a.right() - margin);
    if (t.x() <= a.left() + margin - width)
        t.setX(a.left() + margin - width);
    return t;
}

void BorderAdjustFilter::keepReachable(const QPoint &p)
{
    const QPoint g = window->mapToGlobal(p);
    QScreen *screen = QGuiApplication::screenAt(g);
    if (!screen)
        return;
    const QRect a = window->isFullScreen() ? screen->geometry() : screen->availableGeometry();
    window->move(reachablePosition(window->geometry().topLeft(), window->width(), a));
    if (g.y() < a.top() + 10)
        postEvent(Event::make<DoubleClickedEvent>(p));
}

void BorderAdjustFilter::toggleMaximized()
{
    if (window->isMaximized() || window->isFullScreen())
        window->showNormal();
    else if (doubleClickFullScreen)
        window->showFullScreen();
    else
        window->showMaximized();
}
