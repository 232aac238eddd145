#pragma once
// The program page of the settings dialog: the station's name, its lock
// password and hint, start-up behaviour, remote control, crash dumps,
// unattended operation and the daily shut-down. Returns only what the
// operator changed. The password is never shown nor put in the map: the
// field starts empty, meaning "unchanged", and a typed password is handed
// to the caller, which stores only its salted hash on this station.
#include <QVariantMap>
#include <QWidget>

#include <optional>

namespace OvUILIB {
class OvToolButton;
}
class QComboBox;
class QLineEdit;
class QTimeEdit;

class OvGlobalProgramSet : public QWidget
{
    Q_OBJECT
public:
    explicit OvGlobalProgramSet(QWidget *parent = nullptr);

    void loadParam(const QVariantMap &settings, int role, bool isLocal);
    void getParam(QVariantMap &settings);
    // The password typed on the page; nothing when the field was left
    // empty (the stored one stays).
    std::optional<QString> newPassword() const;

private:
    void buildForm();
    void showStationSecretState(bool isSet);
    void installInputRules();

    QVariantMap m_settings;
    int m_role = -1;
    bool m_isLocal = true;

    QLineEdit *lineEdit_deviceName = nullptr;
    QLineEdit *lineEdit_password = nullptr;
    QLineEdit *lineEdit_stationSecret = nullptr;
    QLabel *label_stationSecretNote = nullptr;
    QLineEdit *lineEdit_tip = nullptr;
    OvUILIB::OvToolButton *chkAutoStart = nullptr;
    OvUILIB::OvToolButton *chkEnableAutoLoadProject = nullptr;
    OvUILIB::OvToolButton *chkRealCanvasAutoPlay = nullptr;
    OvUILIB::OvToolButton *chkChangeLayout = nullptr;
    OvUILIB::OvToolButton *chkShowDemandWindow = nullptr;
    OvUILIB::OvToolButton *chkCloudCtrl = nullptr;
    QComboBox *chk_dump = nullptr;
    OvUILIB::OvToolButton *chkUnattended = nullptr;
    OvUILIB::OvToolButton *ckShutDown = nullptr;
    QTimeEdit *timeShutDown = nullptr;
};
