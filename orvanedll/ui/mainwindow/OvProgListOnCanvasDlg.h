#pragma once
// The popup list of the programs on a stage that the program-list button
// opens. Until the plan dialogs bring their full list (rows that call,
// rename and reorder programs), it shows one row per program name, in stage
// order; a row says nothing it cannot do. It announces deleteDlg() when it
// loses the focus, so its button can hide it.
#include <QWidget>

class OvStageItem;
class QListWidget;

class OvProgListOnCanvasDlg : public QWidget
{
    Q_OBJECT
public:
    explicit OvProgListOnCanvasDlg(QWidget *parent = nullptr);

    // Rows for the programs of the stage (none without one); returns how
    // many there are.
    virtual int rebuildRows(OvStageItem *stage);
    int rowCount() const;

signals:
    void deleteDlg();

protected:
    bool event(QEvent *event) override;

private:
    QListWidget *m_rows = nullptr;
};
