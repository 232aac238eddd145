#pragma once
// The control end's settings page: the master station it controls, by
// address and access password, picked by hand or from discovery, the
// password tested with the station itself. OK stores the station as the
// master of this control end and its password; the page gives no result.
#include "dialogs/OvDialogContentBase.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class OvPasswordWidget;

class OvControlSetDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    OvControlSetDlg();

    bool onOk() override;

    // The discovery dialog's choice, applied (empty: no row was current).
    void takeDiscoveredMaster(const QString &id);

    QStringList controlledNames() const { return m_controlled; }
    QLineEdit *addressEdit() const { return lineEdit_ip; }
    OvPasswordWidget *passwordField() const { return frmPwd; }
    QLabel *tipsLabel() const { return lblPwdTips; }
    QPushButton *testButton() const { return btnPwdTest; }

private:
    void buildForm();
    void onAddressChanged();
    void onFindClicked();
    void onPasswordTest();

    QStringList m_controlled;
    QLineEdit *lineEdit_ip = nullptr;
    OvPasswordWidget *frmPwd = nullptr;
    QPushButton *btnFindDevice = nullptr;
    QPushButton *btnPwdTest = nullptr;
    QLabel *lblPwdTips = nullptr;
};
