#pragma once
// The push-stream settings body: the server address, the output to picture
// ("无" for none), the picture size, the frame rate, the bit rate and the
// on/off switch. It takes and gives back one push item's "pushStream" pack
// (setParam and getParam with an OvDataPack), writing only the settings'
// values. Outputs are told apart by their GUIDs, so two outputs of one name
// stay two choices. Ok refuses, with the reason in a box over the dialog, a
// push switched on without an RTMP address; the dialog stays open to mend it.
#include "dialogs/OvDialogContentBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
struct st_PushStreamStru;

class OvPushStreamDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvPushStreamDlg(QWidget *parent = nullptr);

    void setParam(void *param) override;
    void getParam(void *result) override;
    bool onOk() override;

    QLineEdit *addressEdit() const { return m_address; }
    QComboBox *outputBox() const { return m_output; }
    QComboBox *resolutionBox() const { return m_resolution; }
    QComboBox *fpsBox() const { return m_fps; }
    QComboBox *rateBox() const { return m_rate; }
    QCheckBox *pushSwitch() const { return m_switch; }

    // The bit rates of the rate box's entries, in kbit/s.
    static const QList<int> &videoRates();
    // Why the settings cannot be taken; empty when they can.
    static QString refusal(const st_PushStreamStru &settings);

private:
    st_PushStreamStru edited() const;
    void addRow(const QString &label, QWidget *field);

    QLineEdit *m_address = nullptr;
    QComboBox *m_output = nullptr;
    QComboBox *m_resolution = nullptr;
    QComboBox *m_fps = nullptr;
    QComboBox *m_rate = nullptr;
    QCheckBox *m_switch = nullptr;
};
