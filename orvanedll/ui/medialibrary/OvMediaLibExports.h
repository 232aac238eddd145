#pragma once
// The media library panel as the host program makes it for its work page:
// the host links nothing of this library, so it resolves this function.
// The panel comes in catalog mode 0 (group list), with its bottom bar's
// size slider and list and grid switch shown.
class QWidget;

extern "C" {
QWidget *OvCreateMediaLibWidget(QWidget *parent);
typedef QWidget *(*OvCreateMediaLibWidgetFn)(QWidget *);
}
