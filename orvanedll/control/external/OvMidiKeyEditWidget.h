#pragma once
// The MIDI mapping editor, the body of the "MIDI映射" dialog: the operator
// binds a note or a controller on a channel to each external-control
// command, by hand or by learning it from the controller, and sets the
// binding's mode, piano mode, invert, relative or absolute value, range and
// the pad colour of each LED state. Every change goes straight into the
// MIDI bindings manager through a working copy of the selected command's
// binding; the binding file is written when the editor goes away, only
// when the table differs from the one it found.
#include "control/external/MidiInvokeConf.h"
#include "control/external/OvMappingEditorBase.h"

#include <QHash>

class OvMidiExtrnalControlManager;
class QComboBox;
class QFrame;
class QLabel;
namespace OvUILIB {
class OvDoubleSlider;
}

class OvMidiKeyEditWidget : public OvMappingEditorBase
{
    Q_OBJECT
public:
    // `manager`: the bindings edited; the process-wide one when null.
    explicit OvMidiKeyEditWidget(QWidget *parent = nullptr, OvMidiExtrnalControlManager *manager = nullptr);
    ~OvMidiKeyEditWidget() override;

    // Opens the editor in its framed dialog over the main window (menu
    // command 2088).
    static void showDialog();

    int currentCommand() const { return m_currentId; }
    const MidiInvokeConf &workingCopy() const { return m_conf; }
    // The LED state the colour button shows; -1 when the binding has none.
    int currentState() const;

public slots:
    void on_tableWidget_currentItemChanged(QTableWidgetItem *current, QTableWidgetItem *previous);
    void onStudyToggled(bool on);
    void onChannelStudy(Channel_Midi key);
    void on_comboBoxCh_currentIndexChanged(int index);
    void on_comboBoxCtrlM_currentIndexChanged(int index);
    void on_comboBoxCtrl_currentIndexChanged(int index);
    void on_lock_clicked(bool checked);
    void on_inverted_clicked(bool checked);
    void on_comboBoxValueType_currentIndexChanged(int index);
    void onSliderMinValueChanged(int value);
    void onSliderMaxValueChanged(int value);
    void onModeChanged(int index);
    void on_comboBoxStatus_currentIndexChanged(int index);
    void on_btnClr_clicked();
    void onClearBtnClicked();

protected:
    RowBinding rowBinding(int id) const override;
    void resetSelection() override;
    void modeChosen(int index) override { onModeChanged(index); }
    QLabel *preplanTip() const override { return lbTip; }

private:
    void buildRows();
    QFrame *addRow(const char *name, const QString &label);
    void buildValueRow(QFrame *row);
    void buildLightRow(QFrame *row);
    void buildRangeRow(QFrame *row);
    void setRowsEnabled(bool enabled);
    void refreshControls();
    void applyLayoutRule();
    void fillKeyNames();
    void refreshColourButton();
    // Hand edits of channel, type and key: refused when another command
    // holds the result.
    void editKey(const Channel_Midi &key);
    void showKeySelectors();
    bool warnIfTaken(const Channel_Midi &key);
    void showKeyText();
    void store();
    bool tableChanged() const;

    OvMidiExtrnalControlManager *m_manager;
    QHash<int, MidiInvokeConf> m_snapshot;
    MidiInvokeConf m_conf;
    int m_currentId = noCommand;
    // Which names the key selector holds.
    bool m_controllerNames = false;

    QList<QFrame *> m_rows;
    QFrame *frameCh = nullptr;
    QFrame *frameCtorl = nullptr;
    QFrame *frameLight = nullptr;
    QFrame *frameMd = nullptr;
    QFrame *frameRange = nullptr;
    QComboBox *comboBoxCh = nullptr;
    QComboBox *comboBoxCtrlM = nullptr;
    QComboBox *comboBoxCtrl = nullptr;
    QComboBox *comboBoxStatus = nullptr;
    QComboBox *comboBoxValueType = nullptr;
    QLabel *lbTip = nullptr;
    QLabel *left = nullptr;
    QLabel *right = nullptr;
    OvUILIB::OvToolButton *lock = nullptr;
    OvUILIB::OvToolButton *inverted = nullptr;
    OvUILIB::OvToolButton *btnClr = nullptr;
    OvUILIB::OvDoubleSlider *slider = nullptr;
};
