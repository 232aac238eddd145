#pragma once
// The summary row of a key-frame kind of several lines: its name, the
// button that folds the line rows, the button of the kind's settings
// dialog, and at mid-height one marker per key point of every line. A drag
// that starts on a marker moves the points of that column (and the rest of
// the selection) in time; elsewhere it draws the view's selection band.
#include "timeline/OvEffectPaneForm.h"
#include "timeline/OvRenderWidget.h"

#include "statemachine/StateMachine.h"

#include <QPair>
#include <QPointer>

class OvEffectItem;
class OvTimeEffectView;
class OvTimeLine;

namespace __OvEffectPaneArray_Space {
OV_DECLARE_EVENT(PressEvent)
OV_DECLARE_EVENT(MoveEvent)
OV_DECLARE_EVENT(ReleaseEvent)
OV_DECLARE_EVENT(BeginDragEvent)
OV_DECLARE_EVENT(EndDragEvent)
OV_DECLARE_EVENT(DragMoveEvent)
OV_DECLARE_EVENT(InPointEvent)
OV_DECLARE_EVENT(InNoneEvent)
} // namespace __OvEffectPaneArray_Space

class OvEffectArrayPane : public OvRenderWidget, public StateMachine
{
    Q_OBJECT
public:
    OvEffectArrayPane(OvEffectItem *item, OvTimeLine *timeLine, QWidget *parent = nullptr);

    OvEffectItem *item() const { return m_item; }
    OvEffectPaneForm &form() { return m_form; }
    void setView(OvTimeEffectView *view) { m_view = view; }
    // Whether a marker drag is under way (the points follow the mouse).
    bool isMovingPoints() const { return m_moving; }
    // The settings dialog of the kind, at the pointer's time.
    void openSettings();

public slots:
    void slot_setting_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildStates();
    bool beginMove(const QPoint &at);
    void dragMove(const QPoint &at);
    void endMove();
    void paintTimeArea();

    OvEffectPaneForm m_form;
    OvTimeLine *m_timeLine = nullptr;
    QPointer<OvEffectItem> m_item;
    QPointer<OvTimeEffectView> m_view;
    bool m_moving = false;
    int m_anchor = 0;
    QPair<int, int> m_bounds;
    int m_shift = 0;
    TransitionTarget m_s0, m_s1, m_s2, m_s3, m_s4, m_s5, m_s6;
};
