#pragma once
// The thin base of the main window: a QMainWindow that owns one state
// machine, made empty with the window and destroyed with it.
#include "statemachine/StateMachine.h"

#include <QMainWindow>

class OrvalerBaseWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit OrvalerBaseWindow(QWidget *parent = nullptr);
    ~OrvalerBaseWindow() override;

    StateMachine &stateMachine() { return machine; }

private:
    StateMachine machine;
};
