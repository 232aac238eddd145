// The canvas editor's editing by pointer and keyboard: selecting, the rubber
// band, dragging one or several rectangles, resizing by a handle, turning,
// snapping through the collision detector with its indicators, keeping moves
// inside the workspace, refusing to move locked media, nudges, and the
// commit of the new areas of program media as one command.
//
// While the left button is held the pointer is confined to the workspace
// on screen; the confinement ends on every release (anywhere), on loss of
// focus, when the editor is hidden and when it goes.
#include "stage/OvRenderEditWidget.h"

#include "stage/OvEditGestureStart.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRectCollisionDetector.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectChangeArgs.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageLog.h"
#include "stage/RenderEditMultiResize.h"
#include "stage/RenderEditResize.h"
#include "stage/RenderEditRotate.h"

#include "media/OvProgramFileItemBase.h"
#include "screen/OvPointerGrab.h"
#include "shell/OvShortCutHandler.h"
#include "shell/OvShortCutManager.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "datapack/OvDataPack.h"
#include "dialogs/OvTipDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObject.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUndoStack>
#include <QWindow>

#include <cmath>
#include <cstring>

namespace {

using namespace OvPointRectGeometry;

constexpr double pi = 3.141592653589;
constexpr double twoPi = 6.283185307178;
const char *const w6PressKey = "RT_MousePressInW6Canvas";

bool beyondThreshold(const QPoint &d)
{
    return d.manhattanLength() > 3;
}

// A side kept at least the minimum long, with its sign.
int limitedSide(int side)
{
    const int least = OvRenderEditWidget::minimumSide;
    if (side > -least && side < 0)
        return -least;
    if (side >= 0 && side < least)
        return least;
    return side;
}

double edgeLength(const DPOINT &a, const DPOINT &b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

void OvRenderEditWidget::registerShortcuts()
{
    OvShortCutHandler *keys = OvShortCutManager::instance()->handlerFor(this);
    if (!keys)
        return;
    // The sequences from their keys: parsing their names cost more than the
    // rest of an editor's shortcuts together, on every editor made.
    const struct { const char *name; int keys; int dx; int dy; } nudges[] = {
        {"Ctrl+Up", Qt::CTRL | Qt::Key_Up, 0, -1},          {"Ctrl+Down", Qt::CTRL | Qt::Key_Down, 0, 1},
        {"Ctrl+Left", Qt::CTRL | Qt::Key_Left, -1, 0},      {"Ctrl+Right", Qt::CTRL | Qt::Key_Right, 1, 0},
        {"Shift+Up", Qt::SHIFT | Qt::Key_Up, 0, -10},       {"Shift+Down", Qt::SHIFT | Qt::Key_Down, 0, 10},
        {"Shift+Left", Qt::SHIFT | Qt::Key_Left, -10, 0},   {"Shift+Right", Qt::SHIFT | Qt::Key_Right, 10, 0}};
    for (const auto &nudge : nudges) {
        const int dx = nudge.dx;
        const int dy = nudge.dy;
        keys->addShortcut(QString::fromLatin1(nudge.name), QKeySequence(nudge.keys),
                          [this, dx, dy] { nudgeSelection(dx, dy); });
    }
    keys->addShortcut(QStringLiteral("Ctrl+A"), QKeySequence(Qt::CTRL | Qt::Key_A), [this] { selectAll(); });
}

QPoint OvRenderEditWidget::windowPoint(const QPoint &widgetPoint) const
{
    return QPoint(qRound(widgetPoint.x() * m_pixelRatio), qRound(widgetPoint.y() * m_pixelRatio));
}

// ---------------------------------------------------------------- press

void OvRenderEditWidget::mousePressEvent(QMouseEvent *event)
{
    m_gestureId = QUuid::createUuid();
    m_lastPointerPos = event->pos();
    if (event->buttons() == Qt::LeftButton) {
        pressLeft(event);
    } else if (event->buttons() == Qt::RightButton) {
        OvRenderRectBase *rect = rectAt(event->pos(), [this](OvRenderRectBase *r) {
            return !isRectEditDisabled(r) && isEditRectVisible(r) && hasEditFlag(r, Selectable);
        });
        if (rect && !isRectSelected(rect)) {
            clearSelection();
            setRectSelected(rect, true, false);
            setCurrentRect(rect);
        }
    }
    event->accept();
}

void OvRenderEditWidget::pressLeft(QMouseEvent *event)
{
    if (m_stage && m_stage->isW6())
        OvConfiger::instance()->setConfigValue(QString::fromLatin1(w6PressKey), true);
    if (m_panMode) {
        m_renderArea->setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (hitHandle(windowPoint(event->pos())) != NoHandle)
        return;
    const QList<OvRenderRectBase *> hits = rectsAt(event->pos(), [this](OvRenderRectBase *r) {
        return !isRectEditDisabled(r) && isEditRectVisible(r) && hasEditFlag(r, Selectable);
    });
    if (hits.isEmpty()) {
        m_pressedRect = nullptr;
        clearSelection();
        setCurrentRect(nullptr);
        startRubberBand(event->pos());
        return;
    }
    const bool ctrl = m_ctrlHeld || event->modifiers().testFlag(Qt::ControlModifier);
    m_pressedRect = hits.first();
    OvRenderRectBase *selectedHit = nullptr;
    for (OvRenderRectBase *hit : hits) {
        if (isRectSelected(hit)) {
            selectedHit = hit;
            break;
        }
    }
    if (!selectedHit) {
        if (ctrl) {
            setRectSelected(m_pressedRect, !isRectSelected(m_pressedRect), false);
        } else {
            clearSelection();
            setRectSelected(m_pressedRect, true, false);
        }
        setCurrentRect(m_pressedRect);
    } else {
        if (ctrl)
            setRectSelected(selectedHit, !isRectSelected(selectedHit), false);
        if (isRectSelected(selectedHit))
            setCurrentRect(selectedHit);
    }
    m_pressedOnRect = true;
    m_canDrag = true;
}

// ---------------------------------------------------------------- rubber band

void OvRenderEditWidget::startRubberBand(const QPoint &position)
{
    if (!m_multiSelectFrame)
        return;
    const QPoint p = windowPoint(position);
    for (DPOINT &corner : m_multiSelectFrame->dstRect().pt)
        corner = DPOINT{double(p.x()), double(p.y())};
    m_multiSelectFrame->update(false);
    m_multiSelectFrame->setVisible(true, true);
    m_rubberBand = true;
}

void OvRenderEditWidget::dragRubberBand(const QPoint &position)
{
    const QPoint p = windowPoint(position);
    PointRect &band = m_multiSelectFrame->dstRect();
    const DPOINT start = band.pt[0];
    band.pt[1] = DPOINT{double(p.x()), start.y};
    band.pt[2] = DPOINT{start.x, double(p.y())};
    band.pt[3] = DPOINT{double(p.x()), double(p.y())};
    m_multiSelectFrame->update(false);
    const PointRect frame = band;
    for (OvRenderRectBase *rect : editRects()) {
        if (!hasEditFlag(rect, Selectable) || !rect->isVisible() || isRectEditDisabled(rect))
            continue;
        setRectSelected(rect, intersects(mapToView(rect->dstRect()), frame, true), false);
    }
}

void OvRenderEditWidget::endRubberBand()
{
    if (m_multiSelectFrame) {
        for (DPOINT &corner : m_multiSelectFrame->dstRect().pt)
            corner = DPOINT{-10, -10};
        m_multiSelectFrame->update(false);
        m_multiSelectFrame->setVisible(false, true);
    }
    m_rubberBand = false;
    const QList<OvRenderRectBase *> chosen = selection();
    setCurrentRect(chosen.isEmpty() ? nullptr : chosen.last());
}

// ---------------------------------------------------------------- move

bool OvRenderEditWidget::refuseLockedDrag()
{
    for (OvRenderRectBase *rect : selection()) {
        if (!rect->isLocked())
            continue;
        m_canDrag = false;
        releaseCursor();
        OvTipDlg::information(this, tr("提示"), tr("媒体处于锁定状态无法移动，请解锁后重试!"), OvFrameDialog::Ok);
        return true;
    }
    return false;
}

void OvRenderEditWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::LeftButton)
        return;
    confineCursor();
    const QPoint position = event->pos();
    const QPoint d = position - m_lastPointerPos;
    if (m_panMode) {
        if (beyondThreshold(d)) {
            const QPointF shift = widgetToCanvas(position) - widgetToCanvas(m_lastPointerPos);
            m_xAxisScrollbar->setValue(m_xAxisScrollbar->value() - qRound(shift.x()));
            m_yAxisScrollbar->setValue(m_yAxisScrollbar->value() - qRound(shift.y()));
            m_lastPointerPos = position;
        }
        QWidget::mouseMoveEvent(event);
        return;
    }
    if (m_rubberBand && m_multiSelectFrame) {
        dragRubberBand(position);
        return;
    }
    if (m_canDrag && !m_moved && m_pressedOnRect && beyondThreshold(d)) {
        if (refuseLockedDrag())
            return;
        m_moved = true;
    }
    if (m_handle != NoHandle) {
        if (!m_currentRect)
            return;
        if (m_handle == RotateHandle) {
            m_moved = true;
            rotateByPointer(m_currentRect, event);
            emit renderRectAngleChangedSignal(m_currentRect);
        } else if (hasEditFlag(m_currentRect, Resizable)) {
            m_moved = true;
            resizeByHandle(m_currentRect, m_handle, event);
            emit renderRectSizeChangedSignal(m_currentRect);
        }
    } else {
        if (!m_moved) {
            QWidget::mouseMoveEvent(event);
            return;
        }
        if (selection().size() == 1)
            moveCurrentRect(position);
        else
            moveSelection(position);
        m_lastPointerPos = position;
    }
    if (m_moved)
        sendMovedMedia();
    QWidget::mouseMoveEvent(event);
}

void OvRenderEditWidget::sendMovedMedia()
{
    auto files = std::make_shared<QList<OvProgramFileItemBase *>>();
    for (OvRenderRectBase *rect : selection()) {
        if (auto *file = dynamic_cast<OvProgramFileItemBase *>(rect->info().owner))
            files->append(file);
    }
    OvMsgEngine::instance()->sendPointer(this, MsgMediaMoved, files, false);
}

void OvRenderEditWidget::holdSpanningAxes(const PointRect &area, float &dx, float &dy) const
{
    const QRectF box = pointRectToQRectF(area);
    if (box.top() <= 0 && std::fabs(box.bottom()) >= m_workspaceHeight)
        dy = 0;
    if (box.left() <= 0 && std::fabs(box.right()) >= m_workspaceWidth)
        dx = 0;
}

void OvRenderEditWidget::moveCurrentRect(const QPoint &position)
{
    OvRenderRectBase *rect = m_currentRect;
    if (!rect || rect->isLocked())
        return;
    const PointRect current = rect->dstRect();
    const QPointF shift = widgetToCanvas(position) - widgetToCanvas(m_lastPointerPos);
    float dx = float(shift.x());
    float dy = float(shift.y());
    if (!m_unboundedMove)
        holdSpanningAxes(current, dx, dy);
    PointRect moved = m_snapped ? m_snapFreeArea : current;
    translate(moved, dx, dy);
    PointRect result = hasEditFlag(rect, Snaps) ? snapMovedArea(rect, current, moved) : moved;
    if (!m_unboundedMove) {
        float cx = 0, cy = 0;
        if (!offsetIntoBounds(result, m_workspaceWidth, m_workspaceHeight, cx, cy)) {
            holdSpanningAxes(rect->dstRect(), cx, cy);
            translate(result, cx, cy);
        }
    }
    runEditCommand(new _RenderEditUndo_::Resize(m_gestureId, rect, result));
    emit renderRectPosChangedSignal(rect);
}

PointRect OvRenderEditWidget::snapMovedArea(OvRenderRectBase *rect, const PointRect &current, const PointRect &moved)
{
    const int id = rect->id();
    m_detector->updateRect(id, moved);
    m_cornerSnaps = m_detector->findNearCorners(id, true);
    m_snapLines = m_cornerSnaps.isEmpty() ? m_detector->findSnapLines(id, 255) : QList<OvSnapLine>();
    if (m_cornerSnaps.isEmpty() && m_snapLines.isEmpty()) {
        m_snapped = false;
        updateIndicators();
        return moved;
    }
    m_snapped = true;
    m_snapFreeArea = moved;
    PointRect g = current;
    updateIndicators();
    if (m_cornerSnaps.isEmpty()) {
        bool xDone = false;
        bool yDone = false;
        for (const OvSnapLine &line : qAsConst(m_snapLines)) {
            const double x = line.guide.pt[0].x;
            const double y = line.guide.pt[0].y;
            const double freeY = yDone ? g.pt[0].y : m_snapFreeArea.pt[0].y;
            const double freeX = (xDone ? g : m_snapFreeArea).pt[0].x;
            switch (line.relation) {
            case OvSnapLine::LeftToLeft:
            case OvSnapLine::LeftToRight:
                moveTopLeft(g, float(xDone ? g.pt[0].x : x), float(freeY));
                xDone = true;
                break;
            case OvSnapLine::RightToRight:
            case OvSnapLine::RightToLeft:
                moveTopLeft(g, float(xDone ? g.pt[0].x : x - (g.pt[1].x - g.pt[0].x)), float(freeY));
                xDone = true;
                break;
            case OvSnapLine::TopToTop:
            case OvSnapLine::TopToBottom:
                moveTopLeft(g, float(freeX), float(yDone ? g.pt[0].y : y));
                yDone = true;
                break;
            default:
                moveTopLeft(g, float(freeX), float(yDone ? g.pt[0].y : y - (g.pt[2].y - g.pt[1].y)));
                yDone = true;
                break;
            }
        }
        return g;
    }
    const OvCornerSnap &nearest = m_cornerSnaps.first();
    const int cornerIndex[] = {0, 0, 1, 0, 3, 0, 0, 0, 2};   // corner bit to pt index
    const DPOINT from = g.pt[cornerIndex[nearest.corner & 15]];
    float dx = float(nearest.target.x - from.x);
    float dy = float(nearest.target.y - from.y);
    if (!m_unboundedMove)
        holdSpanningAxes(current, dx, dy);
    translate(g, dx, dy);
    return g;
}

void OvRenderEditWidget::moveSelection(const QPoint &position)
{
    const QPointF shift = widgetToCanvas(position) - widgetToCanvas(m_lastPointerPos);
    int dx = qRound(shift.x());
    int dy = qRound(shift.y());
    const QList<OvRenderRectBase *> chosen = selection();
    QList<PointRect> areas;
    for (OvRenderRectBase *rect : chosen)
        areas.append(rect->dstRect());
    const PointRect bounds = boundingPointRect(areas);
    PointRect moved = bounds;
    translate(moved, float(dx), float(dy));
    float cx = 0, cy = 0;
    if (!offsetIntoBounds(moved, m_workspaceWidth, m_workspaceHeight, cx, cy)) {
        holdSpanningAxes(bounds, cx, cy);
        dx += int(cx);
        dy += int(cy);
    }
    _RenderEditUndo_::MultiResize::Areas after;
    for (OvRenderRectBase *rect : chosen) {
        if (rect->isLocked())
            continue;
        PointRect area = rect->dstRect();
        translate(area, float(dx), float(dy));
        after.insert(rect, area);
        m_detector->updateRect(rect->id(), area);
    }
    runEditCommand(new _RenderEditUndo_::MultiResize(m_gestureId, chosen, after));
    // Told once the rectangles stand where they were moved to.
    for (OvRenderRectBase *rect : chosen)
        if (after.contains(rect))
            emit renderRectPosChangedSignal(rect);
}

// ---------------------------------------------------------------- resize and turn

void OvRenderEditWidget::resizeByHandle(OvRenderRectBase *rect, int handle, QMouseEvent *event)
{
    PointRect q = rect->dstRect();
    const DPOINT p = fromQPointF(widgetToCanvas(event->pos()));
    const float a = rect->angle();
    const bool keep = !rect->isSpecialEdit();
    switch (handle) {
    case TopLeftHandle: dragTopLeft(q, p, a, keep); break;
    case TopRightHandle: dragTopRight(q, p, a, keep); break;
    case BottomLeftHandle: dragBottomLeft(q, p, a, keep); break;
    case BottomRightHandle: dragBottomRight(q, p, a, keep); break;
    case TopEdgeHandle: dragTopEdge(q, p, a); break;
    case BottomEdgeHandle: dragBottomEdge(q, p, a); break;
    case LeftEdgeHandle: dragLeftEdge(q, p, a); break;
    case RightEdgeHandle: dragRightEdge(q, p, a); break;
    default: return;
    }
    if (keep) {
        const bool tooSmall = a != 0
            ? edgeLength(q.pt[0], q.pt[1]) < minimumSide || edgeLength(q.pt[1], q.pt[3]) < minimumSide
            : std::fabs(q.pt[3].x - q.pt[0].x) < minimumSide || std::fabs(q.pt[3].y - q.pt[0].y) < minimumSide;
        if (tooSmall)
            return;
    }
    const PointRect result = hasEditFlag(rect, Snaps) ? snapResizedArea(rect, handle, q, a, keep) : q;
    runEditCommand(new _RenderEditUndo_::Resize(m_gestureId, rect, result));
}

PointRect OvRenderEditWidget::snapResizedArea(OvRenderRectBase *rect, int handle, const PointRect &resized,
                                              float angle, bool keep)
{
    const int id = rect->id();
    m_detector->updateRect(id, resized);
    m_cornerSnaps = m_detector->findNearCorners(id, false);
    m_snapLines = m_cornerSnaps.isEmpty() ? m_detector->findSnapLines(id, 255) : QList<OvSnapLine>();
    if (m_cornerSnaps.isEmpty() && m_snapLines.isEmpty()) {
        m_snapped = false;
        updateIndicators();
        return resized;
    }
    m_snapped = true;
    m_snapFreeArea = resized;
    PointRect r = resized;
    updateIndicators();
    const auto drags = [handle](std::initializer_list<int> handles) {
        return std::find(handles.begin(), handles.end(), handle) != handles.end();
    };
    if (m_cornerSnaps.isEmpty()) {
        for (const OvSnapLine &line : qAsConst(m_snapLines)) {
            const double x = line.guide.pt[0].x;
            const double y = line.guide.pt[0].y;
            switch (line.relation) {
            case OvSnapLine::LeftToLeft:
            case OvSnapLine::LeftToRight:
                if (drags({TopLeftHandle, BottomLeftHandle, LeftEdgeHandle})) {
                    adjust(r, float(x - r.pt[0].x), 0, 0, 0);
                    const int w = limitedSide(int(r.pt[1].x - r.pt[0].x));
                    r.pt[0].x = r.pt[2].x = r.pt[1].x - w;
                }
                break;
            case OvSnapLine::RightToRight:
            case OvSnapLine::RightToLeft:
                if (drags({TopRightHandle, BottomRightHandle, RightEdgeHandle})) {
                    adjust(r, 0, 0, float(x - r.pt[1].x), 0);
                    const int w = limitedSide(int(r.pt[1].x - r.pt[0].x));
                    r.pt[1].x = r.pt[3].x = r.pt[0].x + w;
                }
                break;
            case OvSnapLine::TopToTop:
            case OvSnapLine::TopToBottom:
                if (drags({TopLeftHandle, TopRightHandle, TopEdgeHandle})) {
                    adjust(r, 0, float(y - r.pt[1].y), 0, 0);
                    const int h = limitedSide(int(r.pt[3].y - r.pt[1].y));
                    r.pt[0].y = r.pt[1].y = r.pt[3].y - h;
                }
                break;
            default:
                if (drags({BottomLeftHandle, BottomRightHandle, BottomEdgeHandle})) {
                    adjust(r, 0, 0, 0, float(y - r.pt[3].y));
                    const int h = limitedSide(int(r.pt[3].y - r.pt[1].y));
                    r.pt[2].y = r.pt[3].y = r.pt[1].y + h;
                }
                break;
            }
        }
    } else {
        for (const OvCornerSnap &snap : qAsConst(m_cornerSnaps)) {
            switch (snap.corner) {
            case OvCollisonVertex::TopLeft: dragTopLeft(r, snap.target, angle, keep); break;
            case OvCollisonVertex::TopRight: dragTopRight(r, snap.target, angle, keep); break;
            case OvCollisonVertex::BottomRight: dragBottomRight(r, snap.target, angle, keep); break;
            default: dragBottomLeft(r, snap.target, angle, keep); break;
            }
        }
    }
    m_detector->updateRect(id, r);
    return r;
}

void OvRenderEditWidget::rotateByPointer(OvRenderRectBase *rect, QMouseEvent *event)
{
    const PointRect shown = mapToWidget(rect->dstRect());
    const double cx = (shown.pt[0].x + shown.pt[3].x) / 2;
    const double cy = (shown.pt[0].y + shown.pt[3].y) / 2;
    const QPoint area = m_renderArea->pos();
    const float dx = float(event->pos().x() - area.x() - cx);
    const float dy = float(event->pos().y() - area.y() - cy);
    float degrees = 0;
    if (dx == 0 && dy < 0)
        degrees = 0;
    else if (dx > 0 && dy == 0)
        degrees = 90;
    else if (dx == 0 && dy > 0)
        degrees = 180;
    else if (dx < 0 && dy == 0)
        degrees = 270;
    else if (dx == 0 && dy == 0)
        degrees = 0;
    else {
        const float t = std::atan(-dx / dy);
        if (dx > 0 && dy < 0)
            degrees = float(t * 180 / pi);
        else if (dy > 0)
            degrees = float((t + pi) * 180 / pi);
        else
            degrees = float((t + twoPi) * 180 / pi);
    }
    runEditCommand(new _RenderEditUndo_::Rotate(m_gestureId, rect, degrees));
    setRectSelected(rect, true, false);
}

void OvRenderEditWidget::updateIndicators()
{
    PointRect areas[4]{};
    int used = 0;
    if (m_cornerSnaps.isEmpty()) {
        for (const OvSnapLine &line : qAsConst(m_snapLines)) {
            if (used >= 4)
                break;
            areas[used++] = mapToView(line.guide);
        }
    } else {
        const int s = mapLength(14);
        for (const OvCornerSnap &snap : qAsConst(m_cornerSnaps)) {
            if (used >= 4)
                break;
            const DPOINT origin{snap.target.x - s / 2, snap.target.y - s / 2};
            areas[used++] = mapToView(makeRotatedPointRect(origin, 0, float(s), float(s)));
        }
    }
    for (int i = 0; i < 4; ++i) {
        OvRenderRectBase *indicator = m_indicators[i];
        if (!indicator)
            continue;
        if (i >= used) {
            indicator->setVisible(false, true);
            continue;
        }
        // An indicator already showing that area is left as it is.
        if (indicator->isVisible() && std::memcmp(&areas[i], &indicator->dstRect(), sizeof(PointRect)) == 0)
            continue;
        indicator->dstRect() = areas[i];
        indicator->update(true);
        indicator->setVisible(true, true);
    }
}

void OvRenderEditWidget::hideSnapping()
{
    m_snapped = false;
    m_snapLines.clear();
    m_cornerSnaps.clear();
    updateIndicators();
}

void OvRenderEditWidget::runEditCommand(QUndoCommand *command)
{
    // The commit's undo puts the rectangles back where the gesture found
    // them.
    OvEditGestureStart::note(selection() + QList<OvRenderRectBase *>{m_currentRect});
    if (m_undoStack) {
        m_undoStack->push(command);
        return;
    }
    command->redo();
    delete command;
}

// ---------------------------------------------------------------- release

void OvRenderEditWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_stage && m_stage->isW6())
        OvConfiger::instance()->setConfigValue(QString::fromLatin1(w6PressKey), false);
    if (m_panMode) {
        m_renderArea->setCursor(Qt::OpenHandCursor);
        finishGesture();
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const bool ctrl = m_ctrlHeld || event->modifiers().testFlag(Qt::ControlModifier);
    if (event->button() == Qt::LeftButton && !m_moved && !m_rubberBand && !ctrl && selection().size() != 1) {
        OvRenderRectBase *rect = rectAt(event->pos(), [this](OvRenderRectBase *r) {
            return !isRectEditDisabled(r) && hasEditFlag(r, Selectable);
        });
        keepSelection({rect});
    }
    if (m_rubberBand)
        endRubberBand();
    if (m_snapped) {
        hideSnapping();
        const QList<OvRenderRectBase *> chosen = selection();
        if (m_moved && chosen.size() == 1)
            m_detector->updateRect(chosen.first()->id(), chosen.first()->dstRect());
    }
    if (m_moved) {
        commit();
    } else if (!ctrl && m_pressedRect) {
        clearSelection();
        setRectSelected(m_pressedRect, true, false);
        setCurrentRect(m_pressedRect);
    }
    finishGesture();
    QWidget::mouseReleaseEvent(event);
}

void OvRenderEditWidget::finishGesture()
{
    OvEditGestureStart::clear();
    m_canDrag = false;
    m_pressedOnRect = false;
    m_moved = false;
    m_pressedRect = nullptr;
    m_handle = NoHandle;
    releaseCursor();
}

void OvRenderEditWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    OvRenderRectBase *rect = rectAt(event->pos(), [this](OvRenderRectBase *r) {
        return r->isVisible() && !isRectEditDisabled(r);
    });
    if (rect)
        emit rectDoubleClicked(rect);
}

// ---------------------------------------------------------------- keys

void OvRenderEditWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers().testFlag(Qt::ControlModifier))
        m_ctrlHeld = true;
    QWidget::keyPressEvent(event);
}

void OvRenderEditWidget::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control)
        m_ctrlHeld = false;
    QWidget::keyReleaseEvent(event);
}

void OvRenderEditWidget::focusOutEvent(QFocusEvent *event)
{
    releaseCursor();
    if (m_moved)
        commit();
    OvEditGestureStart::clear();
    m_moved = false;
    m_ctrlHeld = false;
    m_pressedRect = nullptr;
    QWidget::focusOutEvent(event);
}

void OvRenderEditWidget::nudgeSelection(int dx, int dy)
{
    for (OvRenderRectBase *rect : selection()) {
        PointRect area = rect->dstRect();
        translate(area, float(dx), float(dy));
        float cx = 0, cy = 0;
        if (!m_unboundedMove && !offsetIntoBounds(area, m_workspaceWidth, m_workspaceHeight, cx, cy))
            translate(area, cx, cy);
        rect->dstRect() = area;
        rect->update(true);
        emit renderRectPosChangedSignal(rect);
    }
    commit();
}

// ---------------------------------------------------------------- commit

QList<OvRenderEditWidget::ChangeItem> OvRenderEditWidget::changeItems(const QList<OvRenderRectBase *> &rects)
{
    QList<ChangeItem> items;
    for (OvRenderRectBase *rect : rects) {
        auto *file = dynamic_cast<OvProgramFileItemBase *>(rect->info().owner);
        auto *safe = dynamic_cast<OvSafeObject *>(file);
        if (safe)
            items.append(ChangeItem{safe->safeId(), rect->dstRect(), rect->angle()});
    }
    return items;
}

void OvRenderEditWidget::commit()
{
    const QList<ChangeItem> items = changeItems(selection());
    if (items.isEmpty())
        return;
    const OvCMD::CommandPtr command = OvCMD::createCommand(changeRenderRectCommand, OvRenderRectChangeArgs::pack(items));
    if (!command) {
        qCWarning(lcStage, "canvas edit of %d program media not stored: the rectangle-change command is not built",
                  int(items.size()));
        return;
    }
    OvCMD::executeCommand(command);
}

// ---------------------------------------------------------------- pointer confinement

void OvRenderEditWidget::confineCursor()
{
    QWindow *shown = window() ? window()->windowHandle() : nullptr;
    if (!shown)
        return;
    const PointRect workspace = mapToWidget(
        makeRotatedPointRect({0, 0}, 0, float(m_workspaceWidth), float(m_workspaceHeight)));
    const QPoint topLeft = mapToGlobal(QPoint(qRound(workspace.pt[0].x), qRound(workspace.pt[0].y)));
    const QPoint bottomRight = mapToGlobal(QPoint(qRound(workspace.pt[3].x), qRound(workspace.pt[3].y)));
    const QRect area(QPoint(int(topLeft.x() * m_pixelRatio), int(topLeft.y() * m_pixelRatio)),
                     QPoint(int(bottomRight.x() * m_pixelRatio), int(bottomRight.y() * m_pixelRatio)));
    // Asked once per area and gesture: a refusal (another client holds the
    // pointer) is not asked again on every move.
    if (m_confineAsked && area == m_confinedTo)
        return;
    m_confineAsked = true;
    m_confinedTo = area;
    m_cursorConfined = OvPointerGrab::confine(shown, area);
}

void OvRenderEditWidget::releaseCursor()
{
    m_confineAsked = false;
    if (!m_cursorConfined)
        return;
    m_cursorConfined = false;
    OvPointerGrab::release();
}
