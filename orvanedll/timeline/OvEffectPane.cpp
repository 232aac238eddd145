#include "timeline/OvEffectPane.h"

#include "timeline/OvEffectItem.h"
#include "timeline/OvEffectRowStates.h"
#include "timeline/OvEffectPointSetDlg.h"
#include "timeline/OvTimeEffectView.h"
#include "timeline/OvTimeLine.h"

#include "dialogs/OvFrameDialog.h"
#include "smallwidgets/OvMenu.h"
#include "widgets/OvToolButton.h"

#include <QBitmap>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>

namespace P = __OvEffectPane_Space;

const QString OvEffectPane::curveCursorPicture = QStringLiteral("icon_bi.png");

namespace {


// The pen the curve cursor shows: a nib whose tip is the hot spot.
QCursor curveCursor()
{
    static const QCursor cursor = [] {
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawPolygon(QPolygonF({QPointF(0.5, 15.5), QPointF(3, 9), QPointF(11, 1), QPointF(15, 5), QPointF(7, 13)}));
        painter.end();
        return QCursor(picture, 0, picture.height() - 1);
    }();
    return cursor;
}

StatePtr stateWithCursor(QWidget *area, const QCursor &cursor)
{
    auto state = std::make_shared<State>();
    state->enter = [area, cursor] { area->setCursor(cursor); };
    return state;
}

} // namespace

OvEffectPane::OvEffectPane(std::shared_ptr<OvEffectLine> line, OvTimeLine *timeLine, bool topLevel, QWidget *parent)
    : OvRenderWidget(parent), m_line(std::move(line)), m_timeLine(timeLine), m_topLevel(topLevel)
{
    m_form.setupUi(header());
    m_form.name->setText(OvEffectPaneForm::parameterName(m_line->attribute().name));
    m_form.setting->hide();
    if (topLevel) {
        m_form.indent->hide();
        m_form.extend->setChecked(true);
    } else {
        m_form.extend->hide();
    }
    timeArea()->installEventFilter(this);
    timeArea()->setMouseTracking(true);
    setMinimumHeight(minRowHeight);
    setMaximumHeight(maxRowHeight);
    buildStates();
    if (m_timeLine)
        connect(m_timeLine, &OvTimeLine::pointTimeChanged, this, [this](int, int) { refreshValue(); });
    connect(m_line.get(), &OvEffectLine::lineChanged, this, [this] {
        refreshValue();
        timeArea()->update();
    });
    refreshValue();
    m_view = qobject_cast<OvTimeEffectView *>(parent);
    setStyleSheet(topLevel ? QStringLiteral("background-color:#282828;") : QStringLiteral("background-color:#1d1d1d;"));
}

void OvEffectPane::refreshValue()
{
    m_form.value->setText(m_line->valueText(m_timeLine ? m_timeLine->pointTime() : 0));
}

int OvEffectPane::fileStart() const
{
    if (m_view)
        return m_view->fileStart();
    const OvEffectItem *item = m_line->item();
    return item ? item->timeRange().first : 0;
}

OvEffectCurveGeometry OvEffectPane::geometry() const
{
    OvEffectCurveGeometry g;
    g.ruler = m_timeLine;
    const OvEffectItem *item = m_line->item();
    g.itemStart = item ? item->timeRange().first : 0;
    g.height = timeArea()->height();
    g.lo = m_line->lo();
    g.hi = m_line->hi();
    return g;
}

QPointF OvEffectPane::pointPos(OvEffectLine::Position point) const { return geometry().posOf(*point); }

template <class Kind>
void OvEffectPane::post(const QPoint &at)
{
    postEvent(Event::make<Kind>(at));
}

template <class Kind>
void OvEffectPane::post()
{
    postEvent(Event::make<Kind>());
}

void OvEffectPane::hoverTest(const QPoint &at)
{
    m_hover = m_line->hitTest(geometry(), QPointF(at));
    if (m_hover.kind == OvEffectLine::OnSegment)
        post<P::InLineEvent>();
    else if (m_hover.kind == OvEffectLine::OnPoint)
        post<P::InPointEvent>();
    else
        post<P::InNoneEvent>();
}

void OvEffectPane::insertOnHoverSegment()
{
    if (m_hover.kind != OvEffectLine::OnSegment || !m_line->holds(m_hover.point))
        return;
    beginEdit();
    m_hover.point = m_line->insertPointOnSegment(m_hover.point, m_hover.u);
    m_hover.kind = OvEffectLine::OnPoint;
    if (m_timeLine)
        m_timeLine->followPointTime(fileStart() + m_hover.point->time, false);
    timeArea()->update();
}

void OvEffectPane::beginPointDrag()
{
    if (m_hover.kind != OvEffectLine::OnPoint || !m_line->holds(m_hover.point))
        return;
    const OvEffectLine::Position h = m_hover.point;
    if (m_timeLine)
        m_timeLine->followPointTime(fileStart() + h->time, false);
    timeArea()->setCursor(Qt::ClosedHandCursor);
    if (!m_line->isSelected(h)) {
        if (m_view) {
            m_view->clearSelection();
            m_view->addToSelection(this);
        }
        m_line->addToSelection(h);
    }
    beginEdit();
    if (m_view)
        m_view->beginSelectionEdit();
    m_anchorTime = fileStart() + h->time;
    m_anchorValue = h->value;
    m_timeBounds = m_view ? m_view->selectionShiftBounds() : m_line->selectionTimeBounds();
    m_valueBounds = m_line->selectionValueBounds();
    m_shiftTime = 0;
    m_shiftValue = 0;
}

void OvEffectPane::dragPoints(const QPoint &at)
{
    if (m_hover.kind != OvEffectLine::OnPoint || !m_timeLine || !m_line->holds(m_hover.point))
        return;
    const double v = geometry().valueAtY(at.y());
    const int wanted = m_timeLine->timeOfPos(at.x());
    const int snapped = m_view ? m_view->snapToPoints(wanted) : wanted;
    const int dt = std::min(std::max(snapped - m_anchorTime, m_timeBounds.first), m_timeBounds.second);
    const int rows = m_view ? m_view->selectionCount() : 1;
    if (rows < 2) {
        const double dv = std::min(std::max(v - m_anchorValue, m_valueBounds.first), m_valueBounds.second);
        if (m_view)
            m_view->moveSelection(dt - m_shiftTime, dv - m_shiftValue);
        else
            m_line->moveSelection(dt - m_shiftTime, dv - m_shiftValue);
        m_shiftValue = dv;
    } else {
        m_view->moveSelection(dt - m_shiftTime);
    }
    m_shiftTime = dt;
    m_timeLine->followPointTime(fileStart() + m_hover.point->time, false);
}

void OvEffectPane::endPointDrag()
{
    m_line->updateRange();
    if (m_view)
        m_view->setSnapMark(OvTimeEffectView::hiddenSnapTime);
    update();
    timeArea()->update();
    publish();
}

void OvEffectPane::beginEdit()
{
    const OvEffectItem *item = m_line->item();
    if (m_view && item)
        m_view->beginEdit(item->type());
}

void OvEffectPane::publish()
{
    const OvEffectItem *item = m_line->item();
    if (m_view && item)
        m_view->publishKind(item->type());
}

void OvEffectPane::runOutsideGesture(void (OvEffectPane::*step)())
{
    // A dialog or menu runs its own event loop, in which a peer's command
    // may delete this row: it runs after the machine has finished the event,
    // and not at all once the row is gone.
    QTimer::singleShot(0, this, step);
}

void OvEffectPane::buildStates()
{
    QWidget *area = timeArea();
    m_p1 = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->addTransition("MoveEvent", &StateMachine::stayTarget,
                             [this](const StatePtr &, const EventPtr &e) { hoverTest(OvEffectRowStates::positionOf(e)); });
        state->addTransition("PressEvent", m_p2,
                             [this](const StatePtr &, const EventPtr &e) { post<P::BeginDragEvent>(OvEffectRowStates::positionOf(e)); });
        return state;
    };
    m_p2 = [this](const StatePtr &, const EventPtr &) {
        return OvEffectRowStates::pressed<P::DragMoveEvent, P::EndDragEvent>(this, m_p1);
    };
    m_p3 = [this, area](const StatePtr &, const EventPtr &) {
        auto state = stateWithCursor(area, Qt::ArrowCursor);
        state->addTransition("InLineEvent", m_p5);
        state->addTransition("InPointEvent", m_p6);
        state->addTransition("BeginDragEvent", m_p4);
        return state;
    };
    m_p4 = [this, area](const StatePtr &, const EventPtr &e) {
        return OvEffectRowStates::band(area, m_view, e, m_p3);
    };
    m_p5 = [this, area](const StatePtr &, const EventPtr &) {
        auto state = stateWithCursor(area, curveCursor());
        state->addTransition("InNoneEvent", m_p3);
        state->addTransition("InPointEvent", m_p6);
        state->addTransition("BeginDragEvent", m_p7, [this](const StatePtr &, const EventPtr &) { insertOnHoverSegment(); });
        state->addTransition("DoubleClickEvent", m_p3, [this](const StatePtr &, const EventPtr &) {
            insertOnHoverSegment();
            runOutsideGesture(&OvEffectPane::editPoint);
        });
        return state;
    };
    m_p6 = [this, area](const StatePtr &, const EventPtr &) {
        auto state = stateWithCursor(area, Qt::OpenHandCursor);
        state->addTransition("InNoneEvent", m_p3);
        state->addTransition("InLineEvent", m_p5);
        state->addTransition("ContextMenuEvent", m_p3,
                             [this](const StatePtr &, const EventPtr &) { runOutsideGesture(&OvEffectPane::showContextMenu); });
        state->addTransition("BeginDragEvent", m_p7);
        state->addTransition("DoubleClickEvent", m_p6, [this](const StatePtr &, const EventPtr &) {
            runOutsideGesture(&OvEffectPane::editPoint);
        });
        return state;
    };
    m_p7 = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->enter = [this] { beginPointDrag(); };
        state->exit = [this] { endPointDrag(); };
        state->addTransition("DragMoveEvent", &StateMachine::stayTarget,
                             [this](const StatePtr &, const EventPtr &e) { dragPoints(OvEffectRowStates::positionOf(e)); });
        state->addTransition("EndDragEvent", m_p6);
        return state;
    };
    m_p0 = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->addRegion(m_p1);
        state->addRegion(m_p3);
        return state;
    };
    start(m_p0);
}

void OvEffectPane::resizeEvent(QResizeEvent *event)
{
    OvRenderWidget::resizeEvent(event);
    if (m_topLevel) {
        const QSignalBlocker quiet(m_form.extend);
        m_form.extend->setChecked(height() > minRowHeight);
    }
}

bool OvEffectPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != timeArea())
        return OvRenderWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        setFocus(Qt::MouseFocusReason);
        m_buttonHeld = true;
        post<P::PressEvent>(static_cast<QMouseEvent *>(event)->pos());
        break;
    case QEvent::MouseButtonRelease:
        m_buttonHeld = false;
        post<P::ReleaseEvent>(static_cast<QMouseEvent *>(event)->pos());
        if (m_menuAfterRelease) {
            m_menuAfterRelease = false;
            post<P::ContextMenuEvent>();
        }
        break;
    case QEvent::MouseButtonDblClick:
        post<P::DoubleClickEvent>(static_cast<QMouseEvent *>(event)->pos());
        break;
    case QEvent::MouseMove:
        post<P::MoveEvent>(static_cast<QMouseEvent *>(event)->pos());
        break;
    case QEvent::ContextMenu:
        // Where the menu is asked for on the press, it waits for the
        // release, so the press has selected the point the menu acts on.
        if (m_buttonHeld)
            m_menuAfterRelease = true;
        else
            post<P::ContextMenuEvent>();
        break;
    case QEvent::Paint:
        paintTimeArea();
        break;
    default:
        break;
    }
    return false;
}

void OvEffectPane::paintTimeArea()
{
    QPainter painter(timeArea());
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(QColor(0x3c, 0x3d, 0x41), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
    const OvEffectCurveGeometry g = geometry();
    m_line->paintCurve(painter, g);
    m_line->paintMarkers(painter, g, false);
    m_line->paintRangeLabels(painter, g);
}

void OvEffectPane::clearSelection() { m_line->clearSelection(); }

void OvEffectPane::setSelection(const QVector<OvEffectLine::Position> &selection) { m_line->setSelection(selection); }

void OvEffectPane::deleteSelectedPoints()
{
    m_line->removeSelected();
    m_hover = OvEffectLine::Hit();
    post<P::InNoneEvent>();
}

bool OvEffectPane::selectInRect(const QRect &rect)
{
    if (!rect.intersects(this->rect()) && !(rect.isEmpty() && this->rect().contains(rect.topLeft())))
        return false;
    const OvEffectCurveGeometry g = geometry();
    const QPoint offset = timeArea()->geometry().topLeft();
    const QRect inArea = rect.normalized().translated(-offset);
    m_line->reselect([g, inArea](QVector<OvEffectLine::Position> &chosen, OvEffectLine::Position point, int) {
        const QPoint at = g.posOf(*point).toPoint();
        if (at.x() >= inArea.left() && at.x() <= inArea.right() && at.y() >= inArea.top() && at.y() <= inArea.bottom())
            chosen.append(point);
    });
    return !m_line->selection().isEmpty();
}

bool OvEffectPane::selectInTimeRange(const QRect &rect)
{
    const OvEffectCurveGeometry g = geometry();
    const int offset = timeArea()->geometry().left();
    const int left = std::min(rect.left(), rect.right()) - offset;
    const int right = std::max(rect.left(), rect.right()) - offset;
    m_line->reselect([g, left, right](QVector<OvEffectLine::Position> &chosen, OvEffectLine::Position point, int) {
        const int x = g.xOf(point->time);
        if (x >= left && x <= right)
            chosen.append(point);
    });
    return !m_line->selection().isEmpty();
}

void OvEffectPane::editPoint()
{
    if (m_hover.kind != OvEffectLine::OnPoint || !m_line->holds(m_hover.point))
        return;
    beginEdit();
    auto *body = new OvEffectPointSetDlg(m_line.get(), m_hover.point);
    // The row may go while the dialog runs (its kind switched off by a
    // peer): the dialog hangs on the window, and the row is looked at
    // again only when it is still there.
    QPointer<OvEffectPane> self(this);
    OvFrameDialog dialog(body->windowTitle(), body, OvFrameDialog::Ok | OvFrameDialog::Cancel, window());
    dialog.setMargin(20, 20, 20, 20);
    dialog.exec(window());
    if (self)
        publish();
}

QStringList OvEffectPane::menuTexts()
{
    return {tr("编辑"), tr("删除#Del"), QStringLiteral("seperator"), tr("复制#Ctrl+C"), tr("剪切#Ctrl+X")};
}

void OvEffectPane::onMenuClicked(const QString &text)
{
    if (text == tr("编辑")) {
        runOutsideGesture(&OvEffectPane::editPoint);
    } else if (text == tr("删除")) {
        if (m_view)
            m_view->deleteSelection();
    } else if (text == tr("复制")) {
        if (m_view)
            m_view->copyPoints();
    } else if (text == tr("剪切")) {
        if (m_view) {
            m_view->copyPoints();
            m_view->deleteSelection();
        }
    }
}

void OvEffectPane::showContextMenu()
{
    OvMenu menu(menuTexts(), nullptr);
    connect(&menu, &OvMenu::clicked, this, &OvEffectPane::onMenuClicked);
    menu.exec(QCursor::pos());
}
