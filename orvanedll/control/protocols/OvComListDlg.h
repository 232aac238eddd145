#pragma once
// The page of the machine's serial ports and the hardware known on each:
// a kind the device recognised itself is shown as text; otherwise a list
// of all kinds lets the operator set the port's kind by hand, which the
// COM device manager keeps. A refresh looks for ports and devices again.
// Rows are rebuilt from the manager whenever it announces a change.
#include "dialogs/OvDialogContentBase.h"

class QTableWidget;

class OvComListDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvComListDlg(QWidget *parent = nullptr);
    ~OvComListDlg() override;

    void rebuildTable();
    QTableWidget *table() const { return m_table; }
    // Shows the page in its framed dialog over the main window, runs it and
    // keeps the kinds set on it (menu command 2092).
    static void showModal(QWidget *parent);
    static constexpr int menuCommand = 2092;

private:
    QTableWidget *m_table = nullptr;
};
