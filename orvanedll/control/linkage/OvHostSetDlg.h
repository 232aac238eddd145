#pragma once
// The master station's settings page: its backup station (address and
// access password, picked by hand or from discovery, the password tested
// with the station itself), its slave stations (from discovery), whether
// the program connects to the slaves at start and whether control ends may
// control this master. getParam(QVariantMap *) stores the partners and the
// backup's password and gives the changed settings ("0SlaveAutoConnect",
// "SDNetworkConnectionAllow") for the system-settings command; Cancel
// stores nothing.
#include "dialogs/OvDialogContentBase.h"

#include <QStringList>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class OvPasswordWidget;
namespace OvUILIB {
class OvToolButton;
}

class OvHostSetDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr const char *autoConnectKey = "0SlaveAutoConnect";
    static constexpr const char *allowControlKey = "SDNetworkConnectionAllow";

    OvHostSetDlg();

    void getParam(void *result) override;

    // The discovery dialog's choice, applied (empty: no row was current).
    void takeDiscoveredBackup(const QString &id);

    QStringList backupNames() const { return m_backup; }
    QStringList slaveNames() const { return m_slaves; }
    void setSlaveNames(const QStringList &names) { m_slaves = names; }
    QLineEdit *addressEdit() const { return lineEdit_ip; }
    OvPasswordWidget *passwordField() const { return frmPwd; }
    QLabel *tipsLabel() const { return lblPwdTips; }
    OvUILIB::OvToolButton *autoConnectBox() const { return checkBox_autoConnect; }
    OvUILIB::OvToolButton *allowControlBox() const { return cbxAllowControl; }
    QPushButton *testButton() const { return btnPwdTest; }

public slots:
    void onFindClicked();
    void onFindCustomDevice();
    void onStandyIpChange();
    void onPwdTest();

private:
    void buildForm();
    QFrame *addFrame(const char *name);
    OvUILIB::OvToolButton *addSwitch(const char *frameName, const char *name, const QString &text);

    QStringList m_backup;
    QStringList m_slaves;
    QLineEdit *lineEdit_ip = nullptr;
    OvPasswordWidget *frmPwd = nullptr;
    QPushButton *btnFindDevice = nullptr;
    QPushButton *btnPwdTest = nullptr;
    QPushButton *pushButton_Custom = nullptr;
    QLabel *label_standy = nullptr;
    QLabel *label_slave = nullptr;
    OvUILIB::OvToolButton *checkBox_autoConnect = nullptr;
    OvUILIB::OvToolButton *cbxAllowControl = nullptr;
    QLabel *lblPwdTips = nullptr;
};
