#pragma once
// The linkage-device page: how the video splicer is reached (an address and
// UDP port, or the COM port given the splicer role with its baud rate) and
// which of its 32 user modes to recall. The connection kind and the address
// are per-user settings ("commode", "linkIpSet") stored as they change; the
// user mode ("usermode") is stored on a network recall, or by the splice
// protocol once the splicer confirms it. "切换" stays disabled until a user
// mode is chosen, and what a recall did shows under it.
#include "dialogs/OvDialogContentBase.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace OvUILIB {
class OvToolButton;
}

class OvLinkageDeviceWidget : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvLinkageDeviceWidget(QWidget *parent = nullptr);
    ~OvLinkageDeviceWidget() override;

    // The 8-byte frame that recalls user mode `mode`.
    static QByteArray recallFrame(int mode);

    QComboBox *userModes() const { return comboBox; }
    QComboBox *comPorts() const { return comboBoxCom; }
    QComboBox *baudRates() const { return comboBoxBaudrate; }
    QLineEdit *addressEdit() const { return lineEditIP; }
    QLineEdit *portEdit() const { return lineEditPort; }
    QPushButton *recallButton() const { return btnConfire; }
    QLabel *statusLabel() const { return label_status; }
    OvUILIB::OvToolButton *networkButton() const { return checkNet; }
    OvUILIB::OvToolButton *comButton() const { return checkCom; }

public slots:
    void setMode();
    void commodeChanged(int mode);
    void slotEditingFinished();
    void updateComList();
    void slotCurrentIndexChanged(int index);

private:
    void buildForm();
    QFrame *addRow(const char *name, const QString &label, const char *labelName);
    void showStatus(const QString &text, bool failed);
    void applySplicerBaudRate();

    QFrame *frame_mode, *frame_net, *frame_com, *frame, *frame_2;
    OvUILIB::OvToolButton *checkNet, *checkCom;
    QButtonGroup *modeGroup;
    QLineEdit *lineEditIP, *lineEditPort;
    QComboBox *comboBoxCom, *comboBoxBaudrate, *comboBox;
    QPushButton *btnConfire;
    QLabel *label_status;
};
