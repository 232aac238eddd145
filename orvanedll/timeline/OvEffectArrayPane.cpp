#include "timeline/OvEffectArrayPane.h"

#include "timeline/OvEffectCurveGeometry.h"
#include "timeline/OvEffectItem.h"
#include "timeline/OvEffectRowStates.h"
#include "timeline/OvTimeEffectView.h"
#include "timeline/OvTimeEffecttSetDlg.h"
#include "timeline/OvTimeLine.h"

#include "dialogs/OvFrameDialog.h"
#include "widgets/OvToolButton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace A = __OvEffectPaneArray_Space;


OvEffectArrayPane::OvEffectArrayPane(OvEffectItem *item, OvTimeLine *timeLine, QWidget *parent)
    : OvRenderWidget(parent), m_timeLine(timeLine), m_item(item)
{
    m_view = qobject_cast<OvTimeEffectView *>(parent);
    m_form.setupUi(header());
    m_form.name->setText(OvEffectPaneForm::kindName(item->name()));
    setFixedHeight(m_form.topPane->height());
    m_form.extend->setChecked(true);
    m_form.value->hide();
    m_form.indent->hide();
    timeArea()->installEventFilter(this);
    timeArea()->setMouseTracking(true);
    connect(m_form.setting, &QAbstractButton::clicked, this, &OvEffectArrayPane::slot_setting_clicked);
    buildStates();
    for (const OvEffectItem::LinePtr &line : item->lines())
        connect(line.get(), &OvEffectLine::lineChanged, timeArea(), qOverload<>(&QWidget::update));
    setStyleSheet(QStringLiteral("background-color:rgb(40, 40, 40);"));
}

void OvEffectArrayPane::slot_setting_clicked() { openSettings(); }

void OvEffectArrayPane::openSettings()
{
    if (!m_item)
        return;
    if (m_view)
        m_view->beginEdit(m_item->type());
    auto *body = new OvTimeEffecttSetDlg(m_item, m_timeLine ? m_timeLine->pointTime() : 0);
    // The row goes with its kind, which a peer may switch off while the
    // dialog runs: the dialog hangs on the window instead.
    QPointer<OvEffectArrayPane> self(this);
    OvFrameDialog dialog(tr("属性"), body, OvFrameDialog::Ok | OvFrameDialog::Cancel, window());
    dialog.exec(window());
    if (self && m_view && m_item)
        m_view->publishKind(m_item->type());
}

bool OvEffectArrayPane::beginMove(const QPoint &at)
{
    if (!m_item || !m_timeLine || !m_view)
        return false;
    const OvEffectItem::Hits hits = m_item->pointsNear(m_timeLine, at.x());
    const int start = m_item->timeRange().first;
    const int t = m_timeLine->timeOfPos(at.x());
    int anchor = 0;
    qint64 nearest = -1;
    for (const OvEffectItem::LineHits &line : hits.lines) {
        for (const OvEffectLine::Position &point : line.points) {
            const qint64 distance = std::llabs(qint64(start) + point->time - t);
            if (nearest < 0 || distance < nearest) {
                nearest = distance;
                anchor = start + point->time;
            }
        }
    }
    // No point under the press: the drag has nothing to take along.
    if (nearest < 0)
        return false;
    if (hits.unselected) {
        m_view->clearSelection();
        m_view->selectInKind(m_item->type(), hits);
    }
    m_view->beginEdit(m_item->type());
    m_view->beginSelectionEdit();
    m_anchor = anchor;
    m_timeLine->followPointTime(m_anchor, false);
    m_bounds = m_view->selectionShiftBounds();
    m_shift = 0;
    return true;
}

void OvEffectArrayPane::dragMove(const QPoint &at)
{
    if (!m_view || !m_timeLine)
        return;
    const int snapped = m_view->snapToPoints(m_timeLine->timeOfPos(at.x()));
    const int delta = std::min(std::max(snapped - m_anchor, m_bounds.first), m_bounds.second);
    m_timeLine->followPointTime(m_anchor + delta, false);
    m_view->moveSelection(delta - m_shift);
    m_shift = delta;
}

void OvEffectArrayPane::endMove()
{
    m_moving = false;
    if (!m_view)
        return;
    m_view->setSnapMark(OvTimeEffectView::hiddenSnapTime);
    if (m_item)
        m_view->publishKind(m_item->type());
}

void OvEffectArrayPane::buildStates()
{
    QWidget *area = timeArea();
    m_s1 = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->addTransition("MoveEvent", &StateMachine::stayTarget, [this](const StatePtr &, const EventPtr &e) {
            const QPoint at = OvEffectRowStates::positionOf(e);
            if (m_item && m_item->hasPointNear(m_timeLine, at.x()))
                postEvent(Event::make<A::InPointEvent>(at));
            else
                postEvent(Event::make<A::InNoneEvent>(at));
        });
        state->addTransition("PressEvent", m_s2, [this](const StatePtr &, const EventPtr &e) {
            postEvent(Event::make<A::BeginDragEvent>(OvEffectRowStates::positionOf(e)));
        });
        return state;
    };
    m_s2 = [this](const StatePtr &, const EventPtr &) {
        return OvEffectRowStates::pressed<A::DragMoveEvent, A::EndDragEvent>(this, m_s1);
    };
    m_s3 = [this, area](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->enter = [area] { area->setCursor(Qt::ArrowCursor); };
        state->addTransition("InPointEvent", m_s4);
        state->addTransition("BeginDragEvent", m_s5);
        return state;
    };
    m_s4 = [this, area](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->enter = [area] { area->setCursor(Qt::OpenHandCursor); };
        state->addTransition("InNoneEvent", m_s3);
        TransitionPtr move = state->addTransition("BeginDragEvent", m_s6);
        // A press with no point within reach stays over the marker row.
        move->reject = [this](const EventPtr &e) {
            return !(m_item && m_timeLine && m_item->hasPointNear(m_timeLine, OvEffectRowStates::positionOf(e).x()));
        };
        return state;
    };
    m_s5 = [this, area](const StatePtr &, const EventPtr &e) {
        return OvEffectRowStates::band(area, m_view, e, m_s3);
    };
    m_s6 = [this, area](const StatePtr &, const EventPtr &e) {
        auto state = std::make_shared<State>();
        const QPoint at = e ? OvEffectRowStates::positionOf(e) : QPoint();
        state->enter = [this, area, at] {
            area->setCursor(Qt::ClosedHandCursor);
            m_moving = beginMove(at);
        };
        state->exit = [this] { endMove(); };
        state->addTransition("DragMoveEvent", &StateMachine::stayTarget, [this](const StatePtr &, const EventPtr &e) {
            if (m_moving)
                dragMove(OvEffectRowStates::positionOf(e));
        });
        state->addTransition("EndDragEvent", m_s4);
        return state;
    };
    m_s0 = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->addRegion(m_s1);
        state->addRegion(m_s3);
        return state;
    };
    start(m_s0);
}

bool OvEffectArrayPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != timeArea())
        return OvRenderWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        paintTimeArea();
        break;
    case QEvent::MouseButtonPress:
        setFocus(Qt::MouseFocusReason);
        postEvent(Event::make<A::PressEvent>(static_cast<QMouseEvent *>(event)->pos()));
        break;
    case QEvent::MouseMove:
        postEvent(Event::make<A::MoveEvent>(static_cast<QMouseEvent *>(event)->pos()));
        break;
    case QEvent::MouseButtonRelease:
        postEvent(Event::make<A::ReleaseEvent>(static_cast<QMouseEvent *>(event)->pos()));
        break;
    default:
        break;
    }
    return false;
}

void OvEffectArrayPane::paintTimeArea()
{
    if (!m_item)
        return;
    QPainter painter(timeArea());
    OvEffectCurveGeometry g;
    g.ruler = m_timeLine;
    g.itemStart = m_item->timeRange().first;
    g.height = timeArea()->height();
    for (const OvEffectItem::LinePtr &line : m_item->lines())
        line->paintMarkers(painter, g, true);
}

void OvEffectArrayPane::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete)
        postEvent(Event::make<A::InNoneEvent>());
    QWidget::keyPressEvent(event);
}
