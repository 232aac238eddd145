#pragma once
// The list of the media group tabs: its rows can be dragged into a new
// order. After a drop the tabs' groups take the new order as a move command,
// so every station agrees and the move can be undone.
#include <QListWidget>

class OvListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit OvListWidget(QWidget *parent = nullptr);

    // The command's (node ids, target group, mode) for the rows' order, or
    // an empty list when there is nothing to reorder: the groups shown in
    // the rows, moved one after the other to the end of their parent, so
    // the groups that no row shows stay in front.
    QStringList reorderedGroupIds(QString *parentId) const;

signals:
    void drop_Signal();

public slots:
    void on_drop_Signal();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
