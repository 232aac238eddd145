#pragma once
// The pre-plan group panel as the host program makes it for its work page:
// the host links nothing of this library, so it resolves this function.
// `layout4Y` false gives layout G (the group manager), true layout Y.
class QWidget;

extern "C" {
QWidget *OvCreatePrePlanGroupWidget(QWidget *parent, bool layout4Y);
typedef QWidget *(*OvCreatePrePlanGroupWidgetFn)(QWidget *, bool);
}
