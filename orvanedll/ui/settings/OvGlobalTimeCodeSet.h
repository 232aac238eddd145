#pragma once
// The time-code page of the settings dialog: how time code comes in (MTC
// from a MIDI input or LTC from an audio input, each with its own device
// and offset) and how MTC goes out (what it follows, its frame rate, which
// MIDI outputs send it). While the dialog is open the page only mirrors the
// devices; Ok returns the changed keys, opens the chosen input and closes
// the others, opens and closes the ticked outputs, tells the operator of any
// device that does not open, and announces a changed output object (2625)
// or receive mode (2626) on the bus in the shapes of OvTimeCodeMessages.
// Its "MIDI映射" button opens the MIDI mapping editor (menu command 2088).
#include "ui/settings/OvTimeCodeMessages.h"

#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QListWidget;
class QPushButton;
class QTimer;
namespace OvUILIB {
class OvToolButton;
}

class OvGlobalTimeCodeSet : public QWidget
{
    Q_OBJECT
public:
    enum Mode { MtcMode = 0, LtcMode = 1 };
    static constexpr int outputObjectMessage = OvTimeCodeMessages::OutputObjectChanged;
    static constexpr int receiveModeMessage = OvTimeCodeMessages::SourceChanged;
    // The menu command of the MIDI mapping editor, which the page opens.
    static constexpr int midiMappingCommand = 2088;

    explicit OvGlobalTimeCodeSet(QWidget *parent = nullptr);

    void loadParam(const QVariantMap &settings, int role, bool isLocal);
    void getParam(QVariantMap &settings);

    // "MTCOutDevs": the names joined by ","; a comma or backslash inside a
    // name is written after a backslash, so every name reads back whole.
    static QString joinOutputNames(const QStringList &names);
    static QStringList splitOutputNames(const QString &joined);

signals:
    void midiOutDeviceOpen(QVariant id);
    void midiOutDeviceClose(QVariant id);

public slots:
    void on_cbMidi_currentIndexChanged(int index);
    void on_sbOffset_valueChanged(double seconds);
    void itemCheckBoxClicked(bool ticked);
    void onMidiOutDeviceOpen(const QVariant &id);
    void onMidiOutDeviceClose(const QVariant &id);
    void onMidiInDeviceChanged(int kind);
    void onMidiOutDeviceChanged(int kind);
    void onMidiOutDeviceOpended(int kind, const QVariant &id);
    void onMidiOutDeviceClosed(int kind, const QVariant &id);
    void onAudioInDeviceChanged(int kind);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void connectDevices();
    void switchMode(int id, bool ticked);
    void fillInputs(int mode);
    void fillOutputs();
    void tickOutput(const QVariant &id, bool ticked);
    int currentMode() const;
    void applyInputs(int mode, QStringList &failed);
    void applyOutputs(QStringList &failed);
    void reportFailures(const QStringList &failed);
    QStringList tickedOutputs() const;
    void collectInput(QVariantMap &settings, int mode) const;
    // Puts the value under the key when it differs from the loaded one.
    bool putChanged(QVariantMap &settings, const QString &key, int value) const;

    QTimer *m_rescan = nullptr;
    QString m_mtcName;
    QString m_ltcName;
    int m_mtcOffset = 0;
    int m_ltcOffset = 0;
    QVariantMap m_settings;
    int m_role = -1;
    bool m_isLocal = false;
    QButtonGroup *m_modeGroup = nullptr;

    OvUILIB::OvToolButton *rbMtc = nullptr;
    OvUILIB::OvToolButton *rbLtc = nullptr;
    QComboBox *cbMidi = nullptr;
    QPushButton *btnMidiMapping = nullptr;
    QDoubleSpinBox *sbOffset = nullptr;
    QComboBox *cbSndOjb = nullptr;
    QListWidget *listWidget = nullptr;
    QComboBox *cbFps = nullptr;
};
