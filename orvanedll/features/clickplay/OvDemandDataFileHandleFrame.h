#pragma once
// The edit and delete buttons of one row of the click-to-play file table;
// each click names the row the dialog wrote into rowIndex.
#include <QFrame>

class QPushButton;

class OvDemandDataFileHandleFrame : public QFrame
{
    Q_OBJECT
public:
    explicit OvDemandDataFileHandleFrame(QWidget *parent = nullptr);

    int rowIndex = -1;
    QPushButton *editButton() const { return m_edit; }
    QPushButton *deleteButton() const { return m_delete; }

signals:
    void sigModify(int row);
    void sigDelete(int row);

private:
    QPushButton *m_edit;
    QPushButton *m_delete;
};
