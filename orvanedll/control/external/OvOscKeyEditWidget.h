#pragma once
// The OSC mapping editor, the body of the "OSC映射" dialog: the OSC address
// of every external-control command, with a copy button that puts the
// selected row's address on the clipboard for the operator's OSC sender,
// and, behind the settings button, the work mode of the bindings that offer
// one. Mode changes go straight into the OSC bindings manager; the binding
// file is written when the editor goes away, only when the table changed.
#include "control/external/OscInvokeConf.h"
#include "control/external/OvMappingEditorBase.h"

#include <QHash>

class OvOscManager;
class QLineEdit;
class QPushButton;

class OvOscKeyEditWidget : public OvMappingEditorBase
{
    Q_OBJECT
public:
    // `manager`: the bindings edited; the process-wide one when null.
    explicit OvOscKeyEditWidget(QWidget *parent = nullptr, OvOscManager *manager = nullptr);
    ~OvOscKeyEditWidget() override;

    QLineEdit *addressEdit() const { return lineEdit; }
    QPushButton *copyButton() const { return btnCopy; }

public slots:
    void on_tableWidget_currentItemChanged(QTableWidgetItem *current, QTableWidgetItem *previous);
    void on_btnCopy_clicked();
    void onStudyToggled(bool on);
    void onModeChanged(int index);

protected:
    RowBinding rowBinding(int id) const override;
    QPair<int, int> columnWidths(int category) const override;
    void resetSelection() override;
    void modeChosen(int index) override { onModeChanged(index); }

private:
    void buildAddressRow();
    void showAddress(const QString &address);

    OvOscManager *m_manager;
    QHash<int, OscInvokeConf> m_snapshot;
    QLineEdit *lineEdit = nullptr;
    QPushButton *btnCopy = nullptr;
};

// Opens the OSC mapping editor in its framed dialog over the main window
// (menu command 2095).
void showOscMappingDialog();
