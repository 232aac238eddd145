#pragma once
// The program editing area as the host program makes it for its work page:
// the host links nothing of this library, so it resolves this function.
class QWidget;

extern "C" {
QWidget *OvCreateProgramEditWidget(QWidget *parent);
typedef QWidget *(*OvCreateProgramEditWidgetFn)(QWidget *);
}
