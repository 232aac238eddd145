#pragma once
// The prize-draw panel as the host program makes it for its work page: the
// host links nothing of this library, so it resolves this function.
class QWidget;

extern "C" {
QWidget *OvCreateLotteryControlWidget(QWidget *parent);
typedef QWidget *(*OvCreateLotteryControlWidgetFn)(QWidget *);
}
