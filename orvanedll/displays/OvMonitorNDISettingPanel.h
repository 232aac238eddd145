#pragma once
// The table in which the operator sets, for every display output at once,
// whether it is sent as NDI (kind 0) or as Spout (any other kind), at which
// size and frame rate. The panel only edits a copy of each output's
// settings; the output manager applies `settings` after Ok. The outputs
// belong to the manager and outlive the panel.
#include "displays/OvMonitorNDISettingPanelUi.h"
#include "shell/st_MonitorInfoStru.h"

#include <QMap>
#include <QStringList>
#include <QWidget>

class OvMonitorItem;

class OvMonitorNDISettingPanel : public QWidget
{
    Q_OBJECT
public:
    enum Column { ColumnBlank, ColumnName, ColumnSize, ColumnRate, ColumnSend, ColumnCount };

    explicit OvMonitorNDISettingPanel(int sendKind, QWidget *parent = nullptr);

    QMap<OvMonitorItem *, st_MonitorSendConfig> settings() const { return configs; }
    int kind() const { return sendKind; }
    QTableWidget *table() const { return ui.tableWidget; }

    // The choices of the size and rate boxes, in their order.
    static const QStringList &sizeChoices();
    static const QStringList &rateChoices();

private:
    void styleTable();
    void fillTable();
    void fillRow(int row, OvMonitorItem *output);

    OvMonitorNDISettingPanelUi ui;
    int sendKind;
    QMap<OvMonitorItem *, st_MonitorSendConfig> configs;
};
