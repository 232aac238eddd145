#pragma once
// The play-list dialogs' tree: installed as an event filter on any object,
// a mouse press makes the row under the pointer current before the press goes
// on, so a press on a row's child widget selects that row too.
#include <QTreeWidget>

class OvPlayListEditTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit OvPlayListEditTreeWidget(QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
};
