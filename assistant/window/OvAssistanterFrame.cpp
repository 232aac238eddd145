// The main window's own frame: it is frameless and translucent, its title
// zone moves it, a 3 px band along its border resizes it, the pointer's shape
// follows the zone under it, and its body is painted from one nine-patch
// picture. The pointer drives a state machine: tracking holds a region that
// is normal, border (with the edge flags) or header (with the press point).
#include "window/OvAssistanter.h"

#include "window/OvAssistantStyle.h"
#include "window/OvAssistanterEvents.h"
#include "window/OvFrameHitTest.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

using namespace OvAssistanterSpace__;

namespace {

// Below this the middle parts of the nine-patch have no positive size.
constexpr int kMinimumWidth = 520;
constexpr int kMinimumHeight = 240;

QPoint pointData(const std::any &data)
{
    const QPoint *point = std::any_cast<QPoint>(&data);
    return point ? *point : QPoint();
}

int intData(const std::any &data)
{
    const int *value = std::any_cast<int>(&data);
    return value ? *value : 0;
}

} // namespace

QRect OvAssistanter::patchRectIn(int position, const QSize &size)
{
    const int w = size.width();
    const int h = size.height();
    switch (position) {
    case TopLeft: return QRect(0, 0, 250, 80);
    case Left: return QRect(0, 80, 250, h - 160);
    case BottomLeft: return QRect(0, h - 80, 250, 80);
    case Top: return QRect(250, 0, w - 500, 80);
    case Centre: return QRect(250, 80, w - 500, h - 160);
    case Bottom: return QRect(250, h - 80, w - 500, 80);
    case TopRight: return QRect(w - 250, 0, 250, 80);
    case Right: return QRect(w - 250, 80, 250, h - 160);
    case BottomRight: return QRect(w - 250, h - 80, 250, 80);
    default: return QRect();
    }
}

QRect OvAssistanter::patchRect(int position, bool inPicture) const
{
    return patchRectIn(position, inPicture ? background.size() : centralWidget->size());
}

void OvAssistanter::setupFrame()
{
    setAttribute(Qt::WA_TranslucentBackground);
    for (QWidget *watched : {centralWidget, transContents, frameControl, static_cast<QWidget *>(stackedWidget)})
        watched->installEventFilter(this);
    setMouseTracking(true);
    for (const char *name : {"centralWidget", "frame_Control", "frame_head", "stackedWidget", "pageLeft", "pageRight",
                             "scrollArea", "transContents", "frame_info"})
        if (auto *tracked = findChild<QWidget *>(QString::fromLatin1(name)))
            tracked->setMouseTracking(true);
    trackingBuilder = [this](const StatePtr &, const EventPtr &) { return makeTrackingState(); };
    normalBuilder = [this](const StatePtr &, const EventPtr &) { return makeNormalState(); };
    borderBuilder = [this](const StatePtr &, const EventPtr &event) {
        return makeBorderState(event ? intData(event->data) : 0);
    };
    headerBuilder = [this](const StatePtr &, const EventPtr &) { return makeHeaderState(); };
    start(trackingBuilder);
    QPushButton *maximise = button("btn_Max");
    connect(maximise, &QPushButton::toggled, this, [this](bool on) { on ? showMaximized() : showNormal(); });
    connect(button("btn_Minu"), &QPushButton::clicked, this, &QWidget::showMinimized);
    background = OvAssistantStyle::picture(QStringLiteral("home_bg.png"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
}

StatePtr OvAssistanter::makeTrackingState()
{
    auto state = std::make_shared<State>();
    state->addTransition("ViewMoveEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &, const EventPtr &event) { hitTest(pointData(event->data)); });
    // Leaving starts afresh: normal, the arrow, no press point.
    state->addTransition("ViewLeaveEvent", trackingBuilder);
    state->addRegion(normalBuilder);
    return state;
}

StatePtr OvAssistanter::makeNormalState()
{
    setCursor(Qt::ArrowCursor);
    auto state = std::make_shared<State>();
    state->addTransition("ViewBoundEvent", borderBuilder);
    state->addTransition("ViewHeaderEvent", headerBuilder);
    return state;
}

StatePtr OvAssistanter::makeBorderState(int flags)
{
    auto state = std::make_shared<State>();
    state->data = flags;
    setEdgeCursor(flags);
    state->addTransition("ViewBoundEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &source, const EventPtr &event) {
                             source->data = intData(event->data);
                             setEdgeCursor(intData(event->data));
                         });
    state->addTransition("ViewNoneEvent", normalBuilder);
    state->addTransition("ViewHeaderEvent", headerBuilder);
    state->addTransition("ViewDragEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &source, const EventPtr &event) {
                             resizeByEdges(intData(source->data), pointData(event->data));
                         });
    return state;
}

StatePtr OvAssistanter::makeHeaderState()
{
    setCursor(Qt::ArrowCursor);
    auto state = std::make_shared<State>();
    state->addTransition("ViewNoneEvent", normalBuilder);
    state->addTransition("ViewBoundEvent", borderBuilder);
    state->addTransition("ViewPressEvent", &StateMachine::stayTarget, &StateMachine::keepEventData);
    state->addTransition("ViewDragEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &source, const EventPtr &event) {
                             moveByHeader(source, pointData(event->data));
                         });
    return state;
}

void OvAssistanter::hitTest(const QPoint &point)
{
    const OvFrameHitTest::Hit hit = OvFrameHitTest::windowZone(size(), point);
    switch (hit.zone) {
    case OvFrameHitTest::Zone::Bound: postEvent(Event::make<ViewBoundEvent>(hit.flags)); break;
    case OvFrameHitTest::Zone::Header: postEvent(Event::make<ViewHeaderEvent>()); break;
    case OvFrameHitTest::Zone::Body: postEvent(Event::make<ViewNoneEvent>()); break;
    }
}

void OvAssistanter::setEdgeCursor(int flags)
{
    // Flags without a pointer shape of their own leave the shape as it is.
    const Qt::CursorShape shape = OvFrameHitTest::cursorFor(flags);
    if (shape != Qt::ArrowCursor)
        setCursor(shape);
}

void OvAssistanter::resizeByEdges(int flags, const QPoint &global)
{
    // The edge follows the pointer at the distance it had at the press, so
    // grabbing the band a pixel or two inside the edge does not make it jump.
    QRect area = geometry();
    const QPoint at = global;
    if (flags & 1)
        area.setLeft(qMin(at.x() + pressGeometry.left() - pressGlobal.x(), area.right() + 1 - kMinimumWidth));
    if (flags & 2)
        area.setRight(qMax(at.x() + pressGeometry.right() - pressGlobal.x(), area.left() + kMinimumWidth - 1));
    if (flags & 4)
        area.setTop(qMin(at.y() + pressGeometry.top() - pressGlobal.y(), area.bottom() + 1 - kMinimumHeight));
    if (flags & 8)
        area.setBottom(qMax(at.y() + pressGeometry.bottom() - pressGlobal.y(), area.top() + kMinimumHeight - 1));
    setGeometry(area);
}

void OvAssistanter::moveByHeader(const StatePtr &state, const QPoint &global)
{
    const QPoint *pressAt = std::any_cast<QPoint>(&state->data);
    if (!pressAt)
        return; // no press seen in this header state
    QPushButton *maximise = button("btn_Max");
    if (maximise->isChecked()) {
        // Back to the normal size; the grab point keeps its relative place
        // across, and the next drag events move the restored window.
        const int x = int(qint64(normalRect.width()) * global.x() / qMax(1, width()));
        state->data = QPoint(x, pressAt->y());
        maximise->setChecked(false);
        return;
    }
    move(global - *pressAt);
}

void OvAssistanter::mousePressEvent(QMouseEvent *event)
{
    mousePressed = true;
    pressGlobal = event->globalPos();
    pressGeometry = geometry();
    postEvent(Event::make<ViewPressEvent>(event->pos()));
    // A left press on the body outside the rows drops the selection.
    if (event->button() == Qt::LeftButton && OvFrameHitTest::windowZone(size(), event->pos()).zone
                                                 == OvFrameHitTest::Zone::Body)
        clearSelection();
}

void OvAssistanter::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && mousePressed)
        postEvent(Event::make<ViewDragEvent>(event->globalPos()));
    else
        postEvent(Event::make<ViewMoveEvent>(event->pos()));
}

void OvAssistanter::mouseReleaseEvent(QMouseEvent *event)
{
    mousePressed = false;
    QWidget::mouseReleaseEvent(event);
}

void OvAssistanter::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (head->geometry().contains(head->parentWidget()->mapFrom(this, event->pos())))
        button("btn_Max")->toggle();
}

void OvAssistanter::leaveEvent(QEvent *)
{
    postEvent(Event::make<ViewLeaveEvent>());
}

void OvAssistanter::showEvent(QShowEvent *event)
{
    normalRect = normalGeometry();
    QWidget::showEvent(event);
}

bool OvAssistanter::frameEventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter && (watched == frameControl || watched == stackedWidget))
        postEvent(Event::make<ViewNoneEvent>());
    else if (event->type() == QEvent::Paint && watched == centralWidget)
        paintCentral();
    else if (event->type() == QEvent::Paint && watched == transContents)
        paintContents();
    // The widgets then paint as usual.
    return false;
}

void OvAssistanter::paintCentral()
{
    QPainter painter(centralWidget);
    painter.save();
    for (int position = TopLeft; position <= BottomRight; ++position) {
        const QRect target = patchRect(position, false);
        if (target.width() > 0 && target.height() > 0)
            painter.drawImage(target, background, patchRect(position, true));
    }
    painter.restore();
}

void OvAssistanter::paintContents()
{
    QPainter painter(transContents);
    painter.save();
    painter.drawImage(painter.viewport(), background, patchRect(Centre, true));
    painter.restore();
}
