#pragma once
// The free layout as the host program makes it: the host links nothing of
// this library, so it resolves this function and then reaches the layout's
// invokable operations (addPanel, initialize) through Qt's meta object.
class QWidget;

extern "C" {
QWidget *OvCreateFreeLayoutWidget(int flags, QWidget *parent);
typedef QWidget *(*OvCreateFreeLayoutWidgetFn)(int, QWidget *);
}
