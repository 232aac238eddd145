#pragma once
// The make-video page as the host program makes it for its work page: the
// host links nothing of this library, so it resolves this function.
class QWidget;

extern "C" {
QWidget *OvCreateMakeVideoPage(QWidget *parent);
typedef QWidget *(*OvCreateMakeVideoPageFn)(QWidget *);
}
