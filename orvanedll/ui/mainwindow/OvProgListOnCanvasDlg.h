#pragma once
// The popup list of the programs on a stage that the program-list button
// opens: one state row per program, in canvas order (OvProgStatePanel). It
// announces deleteDlg() when a row makes its program the current one and
// when it loses the focus, so its button can hide it.
#include <QList>
#include <QWidget>

class OvProgStatePanel;
class OvStageItem;
class QScrollArea;
class QVBoxLayout;

class OvProgListOnCanvasDlg : public QWidget
{
    Q_OBJECT
public:
    explicit OvProgListOnCanvasDlg(QWidget *parent = nullptr);

    // Rows for the programs of the stage (none without one); returns how
    // many there are.
    virtual int rebuildRows(OvStageItem *stage);
    // Rows for the programs of the current stage; without one the rows stay.
    void refresh();
    int rowCount() const;
    const QList<OvProgStatePanel *> &rows() const { return m_rowList; }

signals:
    void deleteDlg();

protected:
    bool event(QEvent *event) override;

private:
    void clearRows();

    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QList<OvProgStatePanel *> m_rowList;
};
