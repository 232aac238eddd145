#pragma once
// The background-audio panel as the host program makes it for its work
// page: the host links nothing of this library, so it resolves this
// function.
class QWidget;

extern "C" {
QWidget *OvCreateAudioPlayWidget(QWidget *parent);
typedef QWidget *(*OvCreateAudioPlayWidgetFn)(QWidget *);
}
