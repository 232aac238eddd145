#pragma once
// The setting panel as the host program makes it for its work page's
// properties area: the host links nothing of this library, so it resolves
// this function.
class QWidget;

extern "C" {
QWidget *OvCreateProgFileQuickSettingDlg(QWidget *parent);
typedef QWidget *(*OvCreateProgFileQuickSettingDlgFn)(QWidget *);
}
