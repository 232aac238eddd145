#pragma once
// The header on both edges of the table view. It paints every section from
// the table model's header data (the selected sections highlighted, the one
// under the mouse in yellow), shows the size in pixels while a section
// border is dragged, and when the drag ends with Alt held over a section that
// meets the selection, gives that size to every section meeting it. A small
// state machine follows the drag: idle, pressed, resizing.
#include "statemachine/StateMachine.h"

#include <QHeaderView>
#include <QLinearGradient>

#include <memory>

class OvTableModel;

namespace OvHeaderViewSpace {
OV_DECLARE_EVENT(MousePressEvent)
OV_DECLARE_EVENT(MouseReleaseEvent)
OV_DECLARE_EVENT(SectionResizeEvent)
} // namespace OvHeaderViewSpace

class OvHeaderView : public QHeaderView, public StateMachine
{
    Q_OBJECT
public:
    OvHeaderView(Qt::Orientation orientation, OvTableModel *model, QWidget *parent);
    ~OvHeaderView() override;

    int hoveredSection() const { return hoverSection; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    void buildStates();
    // Remembers (section, size) in the state and shows the size by the cursor.
    void rememberResize(const StatePtr &state, const EventPtr &event);
    // On the release that ends a drag: Alt gives every selected section the size.
    void resizeSelectedSections(const StatePtr &state);
    bool isSelected(int section) const;
    QBrush brushOf(const QVariant &value) const;

    OvTableModel *tableModel;
    int hoverSection = -1;
    // The keys held when the button went up, as the release carries them: the
    // keyboard read later may already have let go of Alt.
    Qt::KeyboardModifiers releaseModifiers;
    std::unique_ptr<QLinearGradient> hoverGradient;
    TransitionTarget idleState, pressedState, resizingState;
};
