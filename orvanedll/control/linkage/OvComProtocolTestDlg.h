#pragma once
// The test bench of the central-control protocol: each button composes the
// frame a hardware console would send for one operation and hands it to
// the system's own receive path, through one of two control devices that
// are never opened (a serial one and a network one, each with its own
// protocol), so the operation happens in the running system and nothing
// reaches any hardware. The configuration frame ("发送配置") sets the
// console model the page imitates; the command area stays disabled until
// it was sent, and again after the model or the channel changes. The
// footer sends the network text commands ("run", "halt",
// "gotoControlCue") the same way. Main thread.
#include "dialogs/OvDialogContentBase.h"

#include "control/devices/OvNetControlDev.h"
#include "control/devices/OvSerialControlDev.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QDial;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;

class OvComProtocolTestDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    // The highest project number: 9 would make the black-screen toggle.
    static constexpr int highestProject = 8;

    explicit OvComProtocolTestDlg(QWidget *parent = nullptr);
    ~OvComProtocolTestDlg() override;

    // Element 0 is a key of protocolTestCommands, the rest the frame's
    // parameters; the composed frame goes to the device of the channel.
    void sendTestFrame(const QList<int> &command);
    // The frame of the command: head, parameters (low 8 bits each), the
    // 8-bit sum of all of them, CR LF. Empty for an unknown key.
    static QByteArray composeFrame(const QList<int> &command);

    int sentCount() const { return m_sentCount; }
    OvSerialControlDev *serialTestDevice() { return &serialDevice; }
    OvNetControlDev *netTestDevice() { return &netDevice; }

private:
    void buildForm();
    QFrame *addRow(QLayout *into, const char *name);
    QPushButton *addButton(QFrame *row, const char *name, const QString &text);
    void connectCommands();
    void connectEffects();
    void connectTextCommands();
    void onConfigure();
    void onKnob(int knob, int value);
    int effectMask() const;
    int spinValue(QSpinBox *box) const;
    void sendText(const QString &text);
    void disableCommands();

    QString buttonStyle;
    int m_sentCount = 0;
    OvSerialControlDev serialDevice{QString()};
    OvNetControlDev netDevice{5000};

    QComboBox *comboBox = nullptr;
    QComboBox *comboBoxType = nullptr;
    QPushButton *btnCfg = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QComboBox *comboBoxMode = nullptr;
    QSpinBox *spinBoxGroup = nullptr;
    QSpinBox *spinBoxIndex = nullptr;
    QSpinBox *spinBoxProjectIndex = nullptr;
    QFrame *frame_8 = nullptr;
    QFrame *frame_9 = nullptr;
    QComboBox *comboBoxEffets = nullptr;
    QSlider *slider = nullptr;
    QList<QCheckBox *> effectBoxes;
    QDial *dial0 = nullptr;
    QDial *dial1 = nullptr;
    QSpinBox *spinBoxHN = nullptr;
};
