#include "features/table/OvHeaderView.h"

#include "features/table/OvTableModel.h"
#include "features/table/OvTableView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>
#include <QToolTip>

OvHeaderView::OvHeaderView(Qt::Orientation orientation, OvTableModel *model, QWidget *parent)
    : QHeaderView(orientation, parent)
    , tableModel(model)
    , hoverGradient(std::make_unique<QLinearGradient>(0, 0, 0, 18))
{
    setHighlightSections(true);
    setSectionsClickable(true);
    setMouseTracking(true);
    hoverGradient->setColorAt(0, QColor(255, 224, 99));
    hoverGradient->setColorAt(1, QColor(255, 249, 162));
    buildStates();
    start(idleState);
    connect(this, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        postEvent(Event::make<OvHeaderViewSpace::SectionResizeEvent>(QVector<int>{section, size}));
    }, Qt::DirectConnection);
}

OvHeaderView::~OvHeaderView() = default;

void OvHeaderView::buildStates()
{
    resizingState = [this](const StatePtr &source, const EventPtr &) {
        auto state = std::make_shared<::State>();
        if (source)
            state->data = source->data;
        state->addTransition("SectionResizeEvent", &StateMachine::stayTarget,
                             [this](const StatePtr &current, const EventPtr &event) { rememberResize(current, event); });
        state->addTransition("MouseReleaseEvent", idleState,
                             [this](const StatePtr &current, const EventPtr &) { resizeSelectedSections(current); });
        return state;
    };
    pressedState = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<::State>();
        state->addTransition("MouseReleaseEvent", idleState);
        state->addTransition("SectionResizeEvent", resizingState,
                             [this](const StatePtr &current, const EventPtr &event) { rememberResize(current, event); });
        return state;
    };
    idleState = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<::State>();
        state->addTransition("MousePressEvent", pressedState);
        return state;
    };
}

void OvHeaderView::rememberResize(const StatePtr &state, const EventPtr &event)
{
    state->data = event->data;
    if (const auto *pair = std::any_cast<QVector<int>>(&event->data)) {
        if (pair->size() == 2)
            QToolTip::showText(QCursor::pos(), tr("%1像素").arg(pair->at(1)));
    }
}

void OvHeaderView::resizeSelectedSections(const StatePtr &state)
{
    const auto *pair = std::any_cast<QVector<int>>(&state->data);
    if (!pair || pair->size() != 2)
        return;
    const int dragged = pair->at(0);
    const int size = pair->at(1);
    if (!(releaseModifiers & Qt::AltModifier) || !isSelected(dragged) || count() < 1)
        return;
    for (int section = 0; section < count(); ++section) {
        if (isSelected(section))
            resizeSection(section, size);
    }
}

bool OvHeaderView::isSelected(int section) const
{
    return tableModel->headerData(section, orientation(), OvTableModel::selectedRole).toBool();
}

void OvHeaderView::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    postEvent(Event::make<OvHeaderViewSpace::MousePressEvent>());
    QHeaderView::mousePressEvent(event);
}

void OvHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    releaseModifiers = event->modifiers();
    postEvent(Event::make<OvHeaderViewSpace::MouseReleaseEvent>());
    QHeaderView::mouseReleaseEvent(event);
}

void OvHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    hoverSection = logicalIndexAt(event->pos());
    QHeaderView::mouseMoveEvent(event);
}

void OvHeaderView::leaveEvent(QEvent *)
{
    hoverSection = -1;
}

QBrush OvHeaderView::brushOf(const QVariant &value) const
{
    // Converted when it holds another type; an empty brush when it cannot be.
    return value.canConvert<QBrush>() ? value.value<QBrush>() : QBrush();
}

void OvHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    if (logicalIndex == hoverSection) {
        painter->setBrush(QBrush(*hoverGradient));
    } else {
        const QVariant background = tableModel->headerData(logicalIndex, orientation(), Qt::BackgroundRole);
        if (background.isValid())
            painter->setBrush(brushOf(background));
    }
    const auto *table = qobject_cast<const OvTableView *>(parentWidget());
    const QColor border = table ? table->gridColor() : QColor(Qt::white);
    painter->setPen(border);
    painter->drawRect(rect.adjusted(-1, -1, -1, -1));

    const QVariant textValue = tableModel->headerData(logicalIndex, orientation(), Qt::DisplayRole);
    const QString text = textValue.isValid() ? textValue.toString() : QString();
    const QVariant foreground = tableModel->headerData(logicalIndex, orientation(), Qt::ForegroundRole);
    if (foreground.isValid())
        painter->setPen(QPen(brushOf(foreground), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QVariant alignment = tableModel->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole);
    painter->drawText(QRectF(rect), text, QTextOption(Qt::Alignment(alignment.isValid() ? alignment.toInt() : 0x84)));
    painter->restore();
}
