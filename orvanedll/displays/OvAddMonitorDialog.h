#pragma once
// The body of the framed dialog "添加显示口" through which the operator adds
// a display output to the output editor: its name, whether it is a graphics
// output of this machine or of a remote display machine (typed or found
// among the stations), which graphics output of that machine it is bound
// to, and its size. On Ok the choices are written into the new output's
// record.
//
// An open dialog never holds up the end of the desktop session: the
// shell's session-end guard answers the session manager for the whole
// program, unattended machines included.
#include "dialogs/OvDialogContentBase.h"
#include "shell/st_MonitorInfoStru.h"

#include <QList>
#include <QStringList>

class OvMonitorEditWidget;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QVBoxLayout;
namespace OvUILIB {
class OvToolButton;
}

class OvAddMonitorDialog : public OvDialogContentBase
{
    Q_OBJECT
public:
    OvAddMonitorDialog(const QString &defaultName, int maxWidth, int maxHeight);
    ~OvAddMonitorDialog() override;

    // The editor that opens the dialog (OvMonitorEditWidget *).
    void setParam(void *param) override;
    // The new output's record (st_MonitorInfoStru *).
    void getParam(void *result) override;

    QLineEdit *nameEdit = nullptr;
    QLineEdit *displayIpEdit = nullptr;
    QLineEdit *widthEdit = nullptr;
    QLineEdit *heightEdit = nullptr;
    OvUILIB::OvToolButton *localButton = nullptr;
    OvUILIB::OvToolButton *findButton = nullptr;
    QListWidget *outputList = nullptr;

    const QList<st_MonitorInfoStru> &outputs() const { return outputInfos; }
    // Rebuilds the list of graphics outputs of the chosen machine.
    void refreshOutputList();

public slots:
    void find();
    void onCurrentRowChanged(int row);
    void onNameEditFinished();

private:
    void buildForm(const QString &defaultName);
    void setLocal(bool local);
    QString rowText(int index, const st_MonitorInfoStru &entry) const;

    QList<st_MonitorInfoStru> outputInfos;
    QStringList existingNames;
    OvMonitorEditWidget *editWidget = nullptr;
    int maxWidth = 0;
    int maxHeight = 0;
    QVBoxLayout *mainLayout = nullptr;
    QHBoxLayout *machineRow = nullptr;
    QLabel *machineLabel = nullptr;
    bool warning = false;
};
