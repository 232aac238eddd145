#pragma once
// The time-code panel as the host program makes it for its work page: the
// host links nothing of this library, so it resolves this function.
class QWidget;

extern "C" {
QWidget *OvCreateTimecodeWidget(QWidget *parent);
typedef QWidget *(*OvCreateTimecodeWidgetFn)(QWidget *);
}
