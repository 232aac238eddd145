#pragma once
// The program library page's one list of folder heads and rows: drags start
// from the page, not from the list, so a move remembers what is selected and
// goes on to the parent, and a press selects and goes on too.
#include <QList>
#include <QListWidget>

class OvContainerList : public QListWidget
{
    Q_OBJECT
public:
    explicit OvContainerList(QWidget *parent = nullptr);

    // The entry of a model index of the list (null for none).
    QListWidgetItem *entryOf(const QModelIndex &index) const { return itemFromIndex(index); }

    // The selection at the last mouse move, emptied by the call.
    QList<QListWidgetItem *> takeRememberedSelection();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QList<QListWidgetItem *> m_rememberedSelection;
};
