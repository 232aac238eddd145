// The canvas editor's edit set: the rectangles under it with their records
// and permissions, their registration with the collision detector, the
// selection and the current rectangle, hit tests, the overlay rectangles,
// alignment and stacking order.
//
// No lock is held while a predicate, a callback or a rectangle operation
// that may post back runs: lists are copied under their lock, then walked.
#include "stage/OvRenderEditWidget.h"

#include "stage/OvPointRectGeometry.h"
#include "stage/OvRectCollisionDetector.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectFrame.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageItem.h"

#include "media/OvVideoPlayerLoader.h"
#include "programs/OvScreenAreas.h"
#include "shell/OvShellHelpers.h"

#include "interfaces/IOrvaneFrame.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "msgbus/OvMsgEngine.h"

#include <QCursor>
#include <QFrame>

#include <cmath>

namespace {

using namespace OvPointRectGeometry;

constexpr FRAME_PROPERTY indicatorProperty{0xFFFFD33Cu, 2, 1, 0.0f, 0, 1, 0};
constexpr FRAME_PROPERTY multiSelectProperty{0xFF2687FEu, 1, 2, 0.0f, 0, 0, 0};

FRAME_PROPERTY borderProperty(float angle)
{
    return FRAME_PROPERTY{0xFF00FFFFu, 1, 1, angle, 3, 1, 0};
}

bool isStraight(float angle)
{
    return std::fabs(std::fmod(angle, 180.0f)) < 0.00001f;
}

bool accepts(const OvRenderEditWidget::Predicate &predicate, OvRenderRectBase *rect)
{
    return !predicate || predicate(rect);
}

// A square of the side around a point, axis-parallel.
PointRect box(const DPOINT &centre, double half)
{
    return rectAt(centre.x - half, centre.y - half, 2 * half, 2 * half);
}

DPOINT midpoint(const DPOINT &a, const DPOINT &b)
{
    return DPOINT{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

} // namespace

// ---------------------------------------------------------------- records

std::shared_ptr<OvRenderEditWidget::EditRectInfo> OvRenderEditWidget::infoOf(OvRenderRectBase *rect) const
{
    QReadLocker locker(m_infoLock.get());
    return m_infoMap.value(rect);
}

QList<OvRenderRectBase *> OvRenderEditWidget::editRects() const
{
    QReadLocker locker(&m_editListLock);
    return m_editList;
}

QList<OvRenderRectBase *> OvRenderEditWidget::selection() const
{
    QReadLocker locker(&m_selectionLock);
    return m_selection;
}

int OvRenderEditWidget::detectorFlagsForAngle(OvRenderRectBase *rect) const
{
    return isStraight(rect->angle()) ? 255 : OvCollisionRect::CornerSnapping;
}

void OvRenderEditWidget::subscribeRect(OvRenderRectBase *rect, bool allMessages)
{
    OvMsgEngine *bus = OvMsgEngine::instance();
    bus->subscribe(this, OvRenderRectManager::MsgAboutToRemove, rect);
    bus->subscribe(this, OvRenderRectBase::MsgGeometryChanged, rect);
    if (!allMessages)
        return;
    bus->subscribe(this, OvRenderRectBase::MsgVisibilityChanged, rect);
    bus->subscribe(this, OvRenderRectBase::MsgBorderFrameChanged, rect);
}

// ---------------------------------------------------------------- edit set

bool OvRenderEditWidget::enterEditList(OvRenderRectBase *rect, int position)
{
    if (!rect->info().owner) {
        rect->info().owner = this;
        OvRenderRectOwner::addRenderRect(rect);
    }
    QWriteLocker locker(&m_editListLock);
    if (m_editSet.contains(rect))
        return false;
    m_editList.insert(position < 0 ? m_editList.size() : qBound(0, position, m_editList.size()), rect);
    m_editSet.insert(rect);
    return true;
}

bool OvRenderEditWidget::addEditRect(OvRenderRectBase *rect, int category, int flags, bool retarget, bool withBorder)
{
    if (!rect)
        return false;
    if (!enterEditList(rect, -1)) {
        applyEditFlags(rect, flags);
        return true;
    }
    if (retarget && rect->info().coordinateSpace != st_RenderRectInfo::WindowSpace && m_viewWindow) {
        rect->info().destination = m_viewWindow;
        rect->info().coordinateSpace = st_RenderRectInfo::WindowSpace;
        rect->info().mapper = this;
        rect->update(true);
        rect->setVisible(true, true);
    }
    if (withBorder && m_viewWindow) {
        rect->info().mapper = this;
        rect->addSubFrame(OvRenderRectBase::Border, borderProperty(rect->angle()), m_viewWindow);
    }
    {
        QWriteLocker locker(m_infoLock.get());
        m_infoMap.insert(rect, std::make_shared<EditRectInfo>(EditRectInfo{category, false, AllEditFlags, false}));
    }
    subscribeRect(rect, true);
    applyEditFlags(rect, flags);
    return true;
}

bool OvRenderEditWidget::insertEditRect(OvRenderRectBase *rect, int category, int flags, int position)
{
    if (!rect)
        return false;
    if (!enterEditList(rect, qMax(0, position))) {
        applyEditFlags(rect, flags);
        return true;
    }
    {
        QWriteLocker locker(m_infoLock.get());
        m_infoMap.insert(rect, std::make_shared<EditRectInfo>(EditRectInfo{category, false, flags, false}));
    }
    m_detector->addRect(rect, 1, 255);
    subscribeRect(rect, false);
    applyEditFlags(rect, flags);
    return true;
}

void OvRenderEditWidget::applyEditFlags(OvRenderRectBase *rect, int flags)
{
    if (!rect)
        return;
    if (const auto info = infoOf(rect)) {
        QWriteLocker locker(m_infoLock.get());
        info->editFlags = flags;
    }
    if (flags & Snaps) {
        m_detector->addRect(rect, 1, 255);
        m_detector->setFlags(rect->id(), rect->isSpecialEdit() ? OvCollisionRect::CornerSnapping : 255);
    } else {
        m_detector->removeRect(rect->id());
    }
    OvRenderRectFrame *border = rect->subFrame(OvRenderRectBase::Border);
    const bool shownHere = border && ((m_stage && border->info().destination == m_stage->performWindow())
                                      || border->info().destination == m_viewWindow);
    if (!shownHere)
        return;
    int mode = border->frameProperty().handleFlags & ~3;
    if (flags & Resizable)
        mode |= 1;
    if (flags & Rotatable)
        mode |= 2;
    rect->setEditMode(mode);
}

bool OvRenderEditWidget::removeEditRect(OvRenderRectBase *rect)
{
    if (!rect)
        return false;
    {
        // The list changes under the lock; what follows may emit signals
        // whose receivers read the list again.
        QWriteLocker locker(&m_editListLock);
        if (!m_editList.removeAll(rect))
            return true;
        m_editSet.remove(rect);
    }
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int message : {int(OvRenderRectManager::MsgAboutToRemove), int(OvRenderRectBase::MsgGeometryChanged),
                        int(OvRenderRectBase::MsgVisibilityChanged), int(OvRenderRectBase::MsgBorderFrameChanged)})
        bus->unsubscribeSender(this, message, rect);
    {
        QWriteLocker selected(&m_selectionLock);
        m_selection.removeAll(rect);
    }
    if (m_currentRect == rect)
        setCurrentRect(nullptr);
    if (m_pressedRect == rect)
        m_pressedRect = nullptr;
    {
        QWriteLocker records(m_infoLock.get());
        m_infoMap.remove(rect);
    }
    rect->setSelected(false);
    m_detector->removeRect(rect->id());
    for (OvRenderRectFrame *cell : rect->gridItems())
        m_detector->removeRect(cell->id());
    return true;
}

void OvRenderEditWidget::refreshCollisionEntry(OvRenderRectBase *rect)
{
    if (!rect || !isEditRect(rect))
        return;
    m_detector->updateRect(rect->id(), rect->dstRect());
    int flags = 0;
    if (rect->collisionChecked() && rect->isVisible()) {
        flags = detectorFlagsForAngle(rect);
        if (rect->isSpecialEdit())
            flags &= ~OvCollisionRect::EdgeSnapping;
    }
    m_detector->setFlags(rect->id(), flags);
    for (OvRenderRectFrame *cell : rect->gridItems()) {
        m_detector->updateRect(cell->id(), rect->gridRect(cell));
        m_detector->setFlags(cell->id(), flags);
    }
}

void OvRenderEditWidget::setRectVisible(OvRenderRectBase *rect, bool visible)
{
    if (!isEditRect(rect))
        return;
    rect->setVisible(visible, true);
    rect->setFrameVisible(OvRenderRectBase::Border, visible);
    m_detector->setFlags(rect->id(), visible ? detectorFlagsForAngle(rect) : 0);
    if (!visible && m_currentRect == rect)
        setCurrentRect(nullptr);
}

void OvRenderEditWidget::setRectEditDisabled(OvRenderRectBase *rect, bool disabled)
{
    const auto info = infoOf(rect);
    if (!info)
        return;
    setRectSelected(rect, !disabled, false);
    if (m_currentRect == rect)
        setCurrentRect(nullptr);
    else
        rect->setEditEnabled(!disabled);
    QWriteLocker locker(m_infoLock.get());
    info->editDisabled = disabled;
}

void OvRenderEditWidget::setRectName(OvRenderRectBase *rect, const QString &name)
{
    if (isEditRect(rect))
        rect->setName(name);
}

void OvRenderEditWidget::moveRectInOrder(OvRenderRectBase *rect, int count, int mask)
{
    QWriteLocker locker(&m_editListLock);
    const int from = m_editList.indexOf(rect);
    if (from < 0)
        return;
    int seen = 0;
    for (int i = 0; i < m_editList.size(); ++i) {
        if (!(rectCategory(m_editList.at(i)) & mask))
            continue;
        if (seen++ == count) {
            m_editList.move(from, i);
            return;
        }
    }
}

void OvRenderEditWidget::moveRectToBottom(OvRenderRectBase *rect)
{
    moveRectInOrder(rect, 0, 255);
}

void OvRenderEditWidget::moveRectToTop(OvRenderRectBase *rect)
{
    moveRectInOrder(rect, editRects().size() - 1, 255);
}

// ---------------------------------------------------------------- selection

void OvRenderEditWidget::setRectSelected(OvRenderRectBase *rect, bool selected, bool force)
{
    const auto info = infoOf(rect);
    if (!info)
        return;
    bool same = false;
    {
        QWriteLocker locker(m_infoLock.get());
        same = info->selected == selected;
        if (same && !force)
            return;
        info->selected = selected;
        QWriteLocker selectedLock(&m_selectionLock);
        if (!selected)
            m_selection.removeAll(rect);
        else if (!m_selection.contains(rect))
            m_selection.append(rect);
    }
    rect->setSelected(selected);
    if (!same)
        emit renderRectSelectStateChangedSignal(rect, selected);
}

void OvRenderEditWidget::keepSelection(const QList<OvRenderRectBase *> &kept)
{
    for (OvRenderRectBase *rect : selection()) {
        if (!kept.contains(rect))
            setRectSelected(rect, false, false);
    }
}

void OvRenderEditWidget::setCurrentRect(OvRenderRectBase *rect)
{
    const auto editable = [this](OvRenderRectBase *r) {
        const auto info = infoOf(r);
        QReadLocker locker(m_infoLock.get());
        return info && info->selected && !r->isLocked();
    };
    if (rect == m_currentRect) {
        if (rect)
            rect->setEditEnabled(editable(rect));
        return;
    }
    OvRenderRectBase *old = m_currentRect;
    if (old && isEditRect(old)) {
        old->setEditEnabled(false);
        old->setWidgetBindEnabled(false);
    }
    m_currentRect = rect;
    if (rect)
        rect->setEditEnabled(editable(rect));
    emit currentRenderRectChanged(rect);
    if (m_currentRect)
        m_currentRect->setWidgetBindEnabled(true);
}

void OvRenderEditWidget::selectAll()
{
    for (OvRenderRectBase *rect : editRects()) {
        if (hasEditFlag(rect, Selectable) && !isRectEditDisabled(rect))
            setRectSelected(rect, true, false);
    }
    const QList<OvRenderRectBase *> chosen = selection();
    if (!m_currentRect && !chosen.isEmpty())
        setCurrentRect(chosen.last());
}

// ---------------------------------------------------------------- queries

bool OvRenderEditWidget::isEditRectVisible(OvRenderRectBase *rect) const
{
    return isEditRect(rect) && rect->isVisible();
}

bool OvRenderEditWidget::isRectEditDisabled(OvRenderRectBase *rect) const
{
    const auto info = rect ? infoOf(rect) : nullptr;
    QReadLocker locker(m_infoLock.get());
    return info && info->editDisabled;
}

bool OvRenderEditWidget::hasEditFlag(OvRenderRectBase *rect, int bit) const
{
    const auto info = infoOf(rect);
    QReadLocker locker(m_infoLock.get());
    return info && (info->editFlags & bit) != 0;
}

int OvRenderEditWidget::editFlags(OvRenderRectBase *rect) const
{
    const auto info = infoOf(rect);
    QReadLocker locker(m_infoLock.get());
    return info ? info->editFlags : int(AllEditFlags);
}

bool OvRenderEditWidget::isRectSelected(OvRenderRectBase *rect) const
{
    const auto info = infoOf(rect);
    QReadLocker locker(m_infoLock.get());
    return info && info->selected;
}

int OvRenderEditWidget::rectCategory(OvRenderRectBase *rect) const
{
    const auto info = rect ? infoOf(rect) : nullptr;
    QReadLocker locker(m_infoLock.get());
    return info ? info->category : 0;
}

int OvRenderEditWidget::indexOfEditRect(OvRenderRectBase *rect) const
{
    QReadLocker locker(&m_editListLock);
    return rect && m_editSet.contains(rect) ? int(m_editList.indexOf(rect)) : -1;
}

bool OvRenderEditWidget::isEditRect(OvRenderRectBase *rect) const
{
    QReadLocker locker(&m_editListLock);
    return rect && m_editSet.contains(rect);
}

void OvRenderEditWidget::forEachEditRect(const std::function<void(OvRenderRectBase *)> &function) const
{
    for (OvRenderRectBase *rect : editRects())
        function(rect);
}

QList<OvRenderRectBase *> OvRenderEditWidget::findEditRects(const Predicate &predicate) const
{
    QList<OvRenderRectBase *> found;
    for (OvRenderRectBase *rect : editRects())
        if (accepts(predicate, rect))
            found.append(rect);
    return found;
}

QList<OvRenderRectBase *> OvRenderEditWidget::findSelectedRects(const Predicate &predicate) const
{
    QList<OvRenderRectBase *> found;
    for (OvRenderRectBase *rect : selection())
        if (accepts(predicate, rect))
            found.append(rect);
    return found;
}

OvRenderRectBase *OvRenderEditWidget::findSelectedRect(const Predicate &predicate) const
{
    for (OvRenderRectBase *rect : selection())
        if (accepts(predicate, rect))
            return rect;
    return nullptr;
}

int OvRenderEditWidget::countSelectedRects(const Predicate &predicate) const
{
    return findSelectedRects(predicate).size();
}

QList<OvRenderRectBase *> OvRenderEditWidget::rectsAt(const QPointF &widgetPoint, const Predicate &predicate) const
{
    const DPOINT p = fromQPointF(widgetToCanvas(widgetPoint));
    QList<OvRenderRectBase *> inWindow;
    QList<OvRenderRectBase *> others;
    const QList<OvRenderRectBase *> rects = editRects();
    for (auto it = rects.crbegin(); it != rects.crend(); ++it) {
        OvRenderRectBase *rect = *it;
        if (!accepts(predicate, rect) || !containsPoint(rect->dstRect(), p))
            continue;
        (rect->info().coordinateSpace == st_RenderRectInfo::WindowSpace ? inWindow : others).append(rect);
    }
    return inWindow + others;
}

OvRenderRectBase *OvRenderEditWidget::rectAt(const QPointF &widgetPoint, const Predicate &predicate) const
{
    const DPOINT p = fromQPointF(widgetToCanvas(widgetPoint));
    OvRenderRectBase *firstHit = nullptr;
    const QList<OvRenderRectBase *> rects = editRects();
    for (auto it = rects.crbegin(); it != rects.crend(); ++it) {
        OvRenderRectBase *rect = *it;
        if (!accepts(predicate, rect) || !rect->isVisible() || !rect->isFrameVisible(OvRenderRectBase::Border)
            || !containsPoint(rect->dstRect(), p))
            continue;
        if (rect->info().coordinateSpace == st_RenderRectInfo::WindowSpace)
            return rect;
        if (!firstHit)
            firstHit = rect;
    }
    return firstHit;
}

OvRenderRectBase *OvRenderEditWidget::rectUnderCursor(const Predicate &predicate) const
{
    return rectAt(mapFromGlobal(QCursor::pos()), predicate);
}

int OvRenderEditWidget::hitHandle(const QPoint &windowPoint)
{
    OvRenderRectBase *rect = m_currentRect;
    if (!rect || isRectEditDisabled(rect))
        return m_handle;
    OvRenderRectFrame *border = rect->subFrame(OvRenderRectBase::Border);
    if (!border || !rect->info().editEnabled)
        return m_handle;
    const int word = border->frameProperty().handleFlags;
    if (word == 0)
        return m_handle;
    const PointRect v = mapToView(rect->dstRect());
    const DPOINT c = midpoint(v.pt[0], v.pt[3]);
    const QPointF knob = rotatePoint(QPointF(c.x, c.y - 50), QPointF(c.x, c.y), rect->angle());
    const QPoint area = m_renderArea->pos();
    const DPOINT q{double(windowPoint.x() - area.x()), double(windowPoint.y() - area.y())};
    if ((word & 2) && containsPoint(box(fromQPointF(knob), 8), q)) {
        m_handle = RotateHandle;
        return m_handle;
    }
    if (!(word & 1))
        return m_handle;
    const DPOINT centres[8] = {v.pt[0], v.pt[1], v.pt[2], v.pt[3], midpoint(v.pt[0], v.pt[1]),
                               midpoint(v.pt[2], v.pt[3]), midpoint(v.pt[0], v.pt[2]), midpoint(v.pt[1], v.pt[3])};
    for (int i = 0; i < 8; ++i) {
        if (containsPoint(box(centres[i], 7), q)) {
            m_handle = TopLeftHandle + i;
            break;
        }
    }
    return m_handle;
}

// ---------------------------------------------------------------- overlays

OvRenderRectBase *OvRenderEditWidget::createOverlayFrame(const QString &frameName, const FRAME_PROPERTY &property,
                                                         const PointRect &area)
{
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance()->player();
    IOrvaneFrame *frame = nullptr;
    if (!core || FAILED(core->CreateFrame(&frame)) || !frame)
        return nullptr;
    frame->SetName(frameName.toStdWString().c_str());
    frame->SetFrameInfo(&property);
    st_RenderRectInfo info;
    info.owner = this;
    info.source = frame;
    info.destination = m_viewWindow;
    info.sourceKind = st_RenderRectInfo::SourceFrame;
    info.coordinateSpace = st_RenderRectInfo::WindowSpace;
    info.srcRect = area;
    info.dstRect = area;
    info.visible = false;
    OvRenderRectBase *rect = OvRenderRectManager::instance()->addRenderRect(info);
    rect->setName(QStringLiteral("Frame[%1]->Window[%2]").arg(frameName, m_viewWindow->name()));
    rect->setAutoDeleteSrcObj(true);
    // Nobody listens to the editor's own overlays; their moves on every
    // drag step would only cost bus posts.
    rect->setSilence(true);
    return rect;
}

void OvRenderEditWidget::createOverlayRects()
{
    for (int i = 0; i < 4; ++i)
        m_indicators[i] = createOverlayFrame(QStringLiteral("CollisionIndicator%1").arg(i + 1), indicatorProperty,
                                             OvPointRectGeometry::rectAt(0, 0, 1, 1));
    PointRect away{};
    for (DPOINT &corner : away.pt)
        corner = DPOINT{-10, -10};
    m_multiSelectFrame = createOverlayFrame(QStringLiteral("MultiSelectFrame"), multiSelectProperty, away);
}

// ---------------------------------------------------------------- alignment

void OvRenderEditWidget::onBtnAlign(int mode)
{
    const QList<OvRenderRectBase *> chosen = selection();
    if (chosen.isEmpty())
        return;
    OvRenderRectBase *anchor = chosen.last();
    const PointRect b = boundingPointRect({anchor->dstRect()});
    const DPOINT c = center(anchor->dstRect());
    DPOINT s{0, 0};
    if (mode == AlignScreenVertical || mode == AlignScreenHorizontal) {
        const QList<PointRect> screens = OvScreenAreas::shared()->openOutputAreasUnder(anchor->dstRect());
        if (screens.isEmpty())
            return;
        s = center(boundingPointRect(screens));
    }
    for (auto it = chosen.crbegin(); it != chosen.crend(); ++it) {
        OvRenderRectBase *rect = *it;
        const PointRect own = boundingPointRect({rect->dstRect()});
        const DPOINT middle = center(rect->dstRect());
        double dx = 0, dy = 0;
        switch (mode) {
        case AlignLeft: dx = b.pt[0].x - own.pt[0].x; break;
        case AlignRight: dx = b.pt[1].x - own.pt[1].x; break;
        case AlignTop: dy = b.pt[0].y - own.pt[0].y; break;
        case AlignBottom: dy = b.pt[2].y - own.pt[2].y; break;
        case AlignCentreRow: dy = c.y - middle.y; break;
        case AlignCentreColumn: dx = c.x - middle.x; break;
        case AlignScreenVertical: dy = s.y - middle.y; break;
        case AlignScreenHorizontal: dx = s.x - middle.x; break;
        default: return;
        }
        translate(rect->dstRect(), float(dx), float(dy));
        rect->update(true);
    }
}
