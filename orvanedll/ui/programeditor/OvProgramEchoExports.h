#pragma once
// The echo window as the host program makes it for its work page: the host
// links nothing of this library, so it resolves this function.
class QWidget;

extern "C" {
QWidget *OvCreateProgramEchoContainer(QWidget *parent);
typedef QWidget *(*OvCreateProgramEchoContainerFn)(QWidget *);
}
