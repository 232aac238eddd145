#pragma once
// Which program another machine starts (the main program or the display
// program) and, for the main program, in which work mode; the body of the
// start and restart dialogs of the status panel. Its result is an
// OvRemoteStartApp::Choice the caller zeroed.
#include "dialogs/OvDialogContentBase.h"

class QComboBox;
class QLabel;

class OvRemoteStartApp : public OvDialogContentBase
{
    Q_OBJECT
public:
    struct Choice
    {
        qint32 appType = 0;
        qint32 appModel = 0;
    };

    OvRemoteStartApp(int role, bool restart, QWidget *parent = nullptr);
    ~OvRemoteStartApp() override;
    // Fills the Choice `result` points to.
    void getParam(void *result) override;

private:
    void buildForm(bool restart);
    void showModeRow(int appIndex);

    QLabel *lblApp = nullptr;
    QLabel *lblModel = nullptr;
    QComboBox *cbxApp = nullptr;
    QComboBox *cbxModel = nullptr;
};
