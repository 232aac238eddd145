#pragma once
// The time-line panel as the host program makes it for its work page: the
// host links nothing of this library, so it resolves this function.
class QWidget;

extern "C" {
QWidget *OvCreateTimeLineWidget(QWidget *parent);
typedef QWidget *(*OvCreateTimeLineWidgetFn)(QWidget *);
}
