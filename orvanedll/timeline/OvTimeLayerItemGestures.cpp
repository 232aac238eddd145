// The layer row's gesture machine and its input filter: presses, clicks,
// drags and right clicks on the time area become selection, band
// selection, moves, trims and menus.
//
// One top state holds a pointer region (free, pressed, dragging) and a hover
// region (none, body, edge); the band region lives inside the hover state
// "none". The hover state found when a press comes holds for the whole drag.
#include "timeline/OvTimeLayerItem.h"

#include "timeline/OvTimeCellItem.h"
#include "timeline/OvTimeFileItem.h"
#include "timeline/OvTimeLayerItemEvents.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineLayer.h"
#include "timeline/OvTimeProgramWidget.h"

#include "delegates/OvLabelEditor.h"
#include "maskwidget/OvMaskWidget.h"
#include "smallwidgets/OvMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

namespace S = __OvTimeLayerItemSpace;

namespace {
const QMouseEvent *mouseOf(const EventPtr &event) { return std::any_cast<const QMouseEvent *>(event->data); }

bool ctrlHeld(const QMouseEvent *mouse) { return mouse->modifiers() & Qt::ControlModifier; }

template <class Kind>
EventPtr mouseEvent(const QMouseEvent *mouse)
{
    return Event::make<Kind>(mouse);
}

// A state with the data and the cursor its builder gives it.
StatePtr makeState(QWidget *area, std::optional<Qt::CursorShape> cursor = {}, std::any data = {})
{
    auto state = std::make_shared<State>();
    state->data = std::move(data);
    if (cursor)
        state->enter = [area, shape = *cursor] { area->setCursor(shape); };
    return state;
}
} // namespace

void OvTimeLayerItem::post(EventPtr event) { postEvent(std::move(event)); }

QPoint OvTimeLayerItem::listPosOf(const QMouseEvent *mouse) const
{
    return m_programRow->layerList()->viewport()->mapFromGlobal(timeArea()->mapToGlobal(mouse->pos()));
}

void OvTimeLayerItem::hoverTrack(const QMouseEvent *mouse)
{
    int kind = Body;
    OvTimeCellItem *cell = hitTest(mouse->pos(), &kind);
    if (!cell)
        post(Event::make<S::MoveOutEvent>());
    else if (kind == Body)
        post(mouseEvent<S::MoveInEvent>(mouse));
    else
        post(Event::make<S::MoveBoundEvent>(kind));
}

void OvTimeLayerItem::dragBody(const QMouseEvent *mouse, int grabOffset)
{
    OvTimeCellItem *current = m_programRow->currentCell();
    OvTimeLine *line = ruler();
    if (!current || !line)
        return;
    const int t = line->timeOfPos(mouse->pos().x());
    m_programRow->moveSelectionToRow(m_programRow->layerRowAt(listPosOf(mouse)));
    m_programRow->moveSelection(t - grabOffset);
}

void OvTimeLayerItem::dragEdge(const QMouseEvent *mouse, int kind)
{
    auto *current = qobject_cast<OvTimeFileItem *>(m_programRow->currentCell());
    OvTimeLine *line = ruler();
    if (!current || !line)
        return;
    int t = line->timeOfPos(mouse->pos().x());
    m_programRow->snapTime(t, false);
    if (kind == StartEdge) {
        current->trimStart(t, !OvTimeLine::isFollowOff());
        line->followPointTime(current->startTime(), false);
    } else {
        current->trimEnd(std::min(t, m_programRow->programLength()));
    }
    emit m_programRow->cellRegionChanged(current);
    timeArea()->update();
}

void OvTimeLayerItem::endCellDrag()
{
    m_programRow->guideMask()->paintWith(nullptr);
    // Every cell the drag moved commits, not only the one under the
    // pointer: each is one undoable command and one message to the peers.
    m_programRow->commitSelectionTimes();
}

void OvTimeLayerItem::buildGestures()
{
    QWidget *area = timeArea();
    m_pointerFree = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->addTransition("MoveEvent", &StateMachine::stayTarget,
                             [this](const StatePtr &, const EventPtr &e) { hoverTrack(mouseOf(e)); });
        state->addTransition("PressEvent", m_pointerPressed, [this](const StatePtr &, const EventPtr &e) {
            const QMouseEvent *mouse = mouseOf(e);
            OvTimeCellItem *cell = hitTest(mouse->pos(), nullptr);
            if (!ctrlHeld(mouse) && !m_programRow->isCellSelected(cell))
                m_programRow->clearCellSelection();
            m_programRow->setCurrentCell(cell);
            post(mouseEvent<S::PressEvent2>(mouse));
        });
        state->addTransition("LeaveEvent", &StateMachine::stayTarget,
                             [this](const StatePtr &, const EventPtr &) { post(Event::make<S::LeaveEvent2>()); });
        return state;
    };
    m_pointerPressed = [this, area](const StatePtr &, const EventPtr &e) {
        auto state = makeState(area, {}, mouseOf(e)->pos());
        state->addTransition("ReleaseEvent", m_pointerFree, [this](const StatePtr &, const EventPtr &e) {
            const QMouseEvent *mouse = mouseOf(e);
            m_programRow->selectCell(hitTest(mouse->pos(), nullptr), ctrlHeld(mouse));
            // A click ends the band its press began, so a later drag never
            // extends a band from a stale anchor.
            post(Event::make<S::EndDragEvent>());
        });
        TransitionPtr drag = state->addTransition(
            "MoveEvent", m_pointerDragging,
            [this](const StatePtr &, const EventPtr &e) { post(mouseEvent<S::BeginDragEvent>(mouseOf(e))); });
        std::weak_ptr<State> self = state;
        drag->reject = [self](const EventPtr &e) {
            const auto press = std::any_cast<QPoint>(self.lock()->data);
            return (press - mouseOf(e)->pos()).manhattanLength() < dragDistance;
        };
        return state;
    };
    m_pointerDragging = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->addTransition("MoveEvent", &StateMachine::stayTarget,
                             [this](const StatePtr &, const EventPtr &e) { post(mouseEvent<S::DragMoveEvent>(mouseOf(e))); });
        state->addTransition("ReleaseEvent", m_pointerFree,
                             [this](const StatePtr &, const EventPtr &) { post(Event::make<S::EndDragEvent>()); });
        return state;
    };
    m_bandIdle = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->addTransition("PressEvent2", m_banding, [this](const StatePtr &, const EventPtr &e) {
            m_programRow->beginRubberBand(ctrlHeld(mouseOf(e)), listPosOf(mouseOf(e)));
        });
        return state;
    };
    m_banding = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->exit = [this] { m_programRow->endRubberBand(); };
        state->addTransition("DragMoveEvent", &StateMachine::stayTarget, [this](const StatePtr &, const EventPtr &e) {
            m_programRow->updateRubberBand(ctrlHeld(mouseOf(e)), listPosOf(mouseOf(e)));
        });
        state->addTransition("EndDragEvent", m_bandIdle);
        return state;
    };
    m_hoverNone = [this, area](const StatePtr &, const EventPtr &) {
        auto state = makeState(area, Qt::ArrowCursor);
        state->addRegion(m_bandIdle);
        state->addTransition("MoveInEvent", m_hoverBody);
        state->addTransition("MoveBoundEvent", m_hoverEdge);
        state->addTransition("MouseMenuEvent", &StateMachine::stayTarget, [this](const StatePtr &, const EventPtr &e) {
            m_programRow->selectCell(hitTest(mouseOf(e)->pos(), nullptr), false);
            const QPoint at = mouseOf(e)->globalPos();
            runMenu(layerMenu(true, at), at);
        });
        return state;
    };
    m_hoverBody = [this, area](const StatePtr &, const EventPtr &) {
        auto state = makeState(area, Qt::OpenHandCursor, 0);
        state->addTransition("MoveOutEvent", m_hoverNone);
        state->addTransition("MoveBoundEvent", m_hoverEdge);
        std::weak_ptr<State> self = state;
        state->addTransition("BeginDragEvent", &StateMachine::stayTarget, [this, area, self](const StatePtr &, const EventPtr &e) {
            area->setCursor(Qt::ClosedHandCursor);
            OvTimeCellItem *current = m_programRow->currentCell();
            if (!current || !ruler())
                return;
            self.lock()->data = ruler()->timeOfPos(mouseOf(e)->pos().x()) - current->startTime();
            if (ctrlHeld(mouseOf(e)))
                m_programRow->duplicateSelection();
        });
        state->addTransition("DragMoveEvent", &StateMachine::stayTarget, [this, self](const StatePtr &, const EventPtr &e) {
            dragBody(mouseOf(e), std::any_cast<int>(self.lock()->data));
        });
        state->addTransition("EndDragEvent", &StateMachine::stayTarget, [this, area](const StatePtr &, const EventPtr &) {
            area->setCursor(Qt::OpenHandCursor);
            endCellDrag();
        });
        state->addTransition("MouseMenuEvent", &StateMachine::stayTarget, [this](const StatePtr &, const EventPtr &e) {
            OvTimeCellItem *cell = hitTest(mouseOf(e)->pos(), nullptr);
            m_programRow->selectCell(cell, false);
            if (cell)
                runMenu(cellMenu(cell), mouseOf(e)->globalPos());
        });
        return state;
    };
    m_hoverEdge = [this, area](const StatePtr &, const EventPtr &e) {
        const int kind = e && e->data.type() == typeid(int) ? std::any_cast<int>(e->data) : int(StartEdge);
        auto state = makeState(area, Qt::SplitHCursor, kind);
        state->addTransition("MoveOutEvent", m_hoverNone);
        state->addTransition("MoveInEvent", m_hoverBody);
        state->addTransition("DragMoveEvent", &StateMachine::stayTarget,
                             [this, kind](const StatePtr &, const EventPtr &e) { dragEdge(mouseOf(e), kind); });
        state->addTransition("EndDragEvent", &StateMachine::stayTarget,
                             [this](const StatePtr &, const EventPtr &) { endCellDrag(); });
        return state;
    };
    m_idle = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->addRegion(m_pointerFree);
        state->addRegion(m_hoverNone);
        state->addTransition("LeaveEvent2", m_idle);
        return state;
    };
    start(m_idle);
}

void OvTimeLayerItem::filterTimeArea(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The row's keys (copy, cut, paste, delete) act on what was pressed.
        m_programRow->setFocus(Qt::MouseFocusReason);
        post(mouseEvent<S::MoveEvent>(mouse));
        post(mouseEvent<S::PressEvent>(mouse));
        break;
    case QEvent::MouseButtonRelease:
        post(mouseEvent<S::ReleaseEvent>(mouse));
        if (mouse->button() == Qt::RightButton) {
            m_menuTime = ruler() ? ruler()->timeOfPos(mouse->pos().x()) : 0;
            post(mouseEvent<S::MouseMenuEvent>(mouse));
        }
        break;
    case QEvent::MouseMove:
        post(mouseEvent<S::MoveEvent>(mouse));
        break;
    case QEvent::Leave:
        post(Event::make<S::LeaveEvent>());
        break;
    default:
        break;
    }
}

bool OvTimeLayerItem::filterHeader(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && watched == m_name) {
        m_name->setToolTip(m_name->text());
        return false;
    }
    if (event->type() == QEvent::ContextMenu) {
        OvMenu *menu = layerMenu(false, QCursor::pos());
        menu->addSeparator();
        QAction *rename = OvLabelEditor::renameAction(m_nameEditor);
        rename->setParent(menu);
        menu->addAction(rename);
        runMenu(menu, static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    if (watched != header())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (event->type() == QEvent::MouseButtonPress) {
        m_headerPressPos = mouse->pos();
    } else if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton) &&
               (mouse->pos() - m_headerPressPos).manhattanLength() >= QApplication::startDragDistance()) {
        startLayerDrag(mouse->pos());
    }
    return false;
}

bool OvTimeLayerItem::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == timeArea() && type == QEvent::Paint) {
        QPainter painter(timeArea());
        paintCells(painter);
        return true;
    }
    if (m_layer->isLocked()) {
        // A locked layer is not renamed either.
        return watched == m_name && type == QEvent::MouseButtonDblClick;
    }
    if (watched == timeArea()) {
        switch (type) {
        case QEvent::DragEnter:
            mediaDragEnter(static_cast<QDragMoveEvent *>(event));
            return true;
        case QEvent::DragMove:
            mediaDragMove(static_cast<QDragMoveEvent *>(event));
            return true;
        case QEvent::DragLeave:
            mediaDragLeave();
            return true;
        case QEvent::Drop:
            mediaDrop(static_cast<QDropEvent *>(event));
            return true;
        default:
            filterTimeArea(event);
            return false;
        }
    }
    if (watched == m_name || watched == header())
        return filterHeader(watched, event);
    return OvRenderWidget::eventFilter(watched, event);
}
