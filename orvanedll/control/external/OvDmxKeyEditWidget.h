#pragma once
// The DMX mapping editor, the body of the "DMX映射" dialog: the operator
// binds a DMX channel (shown 1 to 512) to each external-control command by
// typing it or by learning it from the console, and chooses the mode of
// the commands that offer one. Each action reads the current row's binding
// from the DMX bindings manager, changes it and hands it back; the key
// cell keeps the command id and the bound channel. The binding file is
// written when the editor goes away, only when the table changed.
#include "control/external/DmxInvokeConf.h"
#include "control/external/OvMappingEditorBase.h"

#include <QHash>

class OvDmxManager;
class OvDmxSpinBox;

class OvDmxKeyEditWidget : public OvMappingEditorBase
{
    Q_OBJECT
public:
    // `manager`: the bindings edited; the process-wide one when null.
    explicit OvDmxKeyEditWidget(QWidget *parent = nullptr, OvDmxManager *manager = nullptr);
    ~OvDmxKeyEditWidget() override;

    // Opens the editor in its framed dialog over the main window (menu
    // command 2091).
    static void showDialog();

    OvDmxSpinBox *channelBox() const { return sbCh; }

public slots:
    void on_tableWidget_currentItemChanged(QTableWidgetItem *current, QTableWidgetItem *previous);
    void onStudyToggled(bool on);
    void onChannelStudy(int chno);
    void on_sbCh_valueChanged(int value);
    void onModeChanged(int index);
    void onClearBtnClicked();

protected:
    RowBinding rowBinding(int id) const override;
    void resetSelection() override;
    void modeChosen(int index) override { onModeChanged(index); }
    QLabel *preplanTip() const override { return lbTip; }

private:
    void buildChannelRow();
    // The current row's key cell; null without a current row.
    QTableWidgetItem *currentKeyCell() const;
    int storedChannel(const QTableWidgetItem *cell) const;
    void showChannel(int chno);
    void bind(QTableWidgetItem *cell, int chno);
    void unbind(QTableWidgetItem *cell);
    // Another command holds the channel: warns, and the box shows the
    // stored channel again.
    bool refusedAsTaken(QTableWidgetItem *cell, int chno);

    OvDmxManager *m_manager;
    QHash<int, DmxInvokeConf> m_snapshot;
    OvDmxSpinBox *sbCh = nullptr;
    QLabel *lbTip = nullptr;
    QLabel *lbTip_2 = nullptr;
};
