#pragma once
// The row of the effect view that draws one key-frame line as a curve over
// the ruler and edits it with the mouse: a press on the curve inserts a
// point and drags it, a press on a point drags the selected points (in
// value too while this is the only row holding selected points), a double
// click sets a point exactly, a right click offers edit, delete, copy and
// cut, and a drag elsewhere draws the view's selection band.
//
// The row's gestures run on its state machine: one region turns the time
// area's mouse events into gesture events, the other acts on them.
#include "timeline/OvEffectCurveGeometry.h"
#include "timeline/OvEffectLine.h"
#include "timeline/OvEffectPaneForm.h"
#include "timeline/OvRenderWidget.h"

#include "statemachine/StateMachine.h"

#include <QPointer>

#include <memory>

class OvTimeEffectView;
class OvTimeLine;
class QListWidgetItem;

namespace __OvEffectPane_Space {
OV_DECLARE_EVENT(PressEvent)
OV_DECLARE_EVENT(MoveEvent)
OV_DECLARE_EVENT(ReleaseEvent)
OV_DECLARE_EVENT(BeginDragEvent)
OV_DECLARE_EVENT(EndDragEvent)
OV_DECLARE_EVENT(DragMoveEvent)
OV_DECLARE_EVENT(InPointEvent)
OV_DECLARE_EVENT(InNoneEvent)
OV_DECLARE_EVENT(DoubleClickEvent)
OV_DECLARE_EVENT(InLineEvent)
OV_DECLARE_EVENT(ContextMenuEvent)
} // namespace __OvEffectPane_Space

class OvEffectPane : public OvRenderWidget, public StateMachine
{
    Q_OBJECT
public:
    static constexpr int expandedHeight = 51;
    static constexpr int foldedHeight = 26;
    static constexpr int minRowHeight = 25;
    static constexpr int maxRowHeight = 100;
    static const QString curveCursorPicture;

    OvEffectPane(std::shared_ptr<OvEffectLine> line, OvTimeLine *timeLine, bool topLevel, QWidget *parent = nullptr);

    const std::shared_ptr<OvEffectLine> &line() const { return m_line; }
    bool isTopLevel() const { return m_topLevel; }
    OvEffectPaneForm &form() { return m_form; }
    OvTimeLine *timeLine() const { return m_timeLine; }
    // The view the row belongs to, once it is placed in one.
    void setView(OvTimeEffectView *view) { m_view = view; }
    OvTimeEffectView *view() const { return m_view; }
    void setEntry(QListWidgetItem *entry) { m_entry = entry; }
    QListWidgetItem *entry() const { return m_entry; }

    OvEffectCurveGeometry geometry() const;
    // Where the line's point stands in the time area.
    QPointF pointPos(OvEffectLine::Position point) const;
    const OvEffectLine::Hit &hoverPoint() const { return m_hover; }
    // The start of the file the line belongs to on the program.
    int fileStart() const;

    void clearSelection();
    void setSelection(const QVector<OvEffectLine::Position> &selection);
    void deleteSelectedPoints();
    bool selectInRect(const QRect &rect);
    bool selectInTimeRange(const QRect &rect);
    void editPoint();
    void showContextMenu();
    // The menu's texts as they are shown, in order.
    static QStringList menuTexts();
    void onMenuClicked(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    template <class Kind>
    void post(const QPoint &at);
    template <class Kind>
    void post();
    void buildStates();
    void hoverTest(const QPoint &at);
    void paintTimeArea();
    void refreshValue();
    void insertOnHoverSegment();
    void beginPointDrag();
    void dragPoints(const QPoint &at);
    void endPointDrag();
    void publish();
    // The view notes this row's kind as an edit of it begins.
    void beginEdit();
    void runOutsideGesture(void (OvEffectPane::*step)());

    OvEffectPaneForm m_form;
    std::shared_ptr<OvEffectLine> m_line;
    OvTimeLine *m_timeLine = nullptr;
    OvEffectLine::Hit m_hover;
    bool m_topLevel = false;
    bool m_buttonHeld = false;
    bool m_menuAfterRelease = false;
    QPointer<OvTimeEffectView> m_view;
    QListWidgetItem *m_entry = nullptr;
    // The drag of points: its anchor, its bounds and the shift applied.
    int m_anchorTime = 0;
    double m_anchorValue = 0;
    QPair<int, int> m_timeBounds;
    QPair<double, double> m_valueBounds;
    int m_shiftTime = 0;
    double m_shiftValue = 0;
    TransitionTarget m_p0, m_p1, m_p2, m_p3, m_p4, m_p5, m_p6, m_p7;
};
