#pragma once
// The program library panel as the host program makes it for its work page:
// the host links nothing of this library, so it resolves this function.
class QWidget;

extern "C" {
QWidget *OvCreateProgramListWidget(QWidget *parent);
typedef QWidget *(*OvCreateProgramListWidgetFn)(QWidget *);
}
