#pragma once
// The system settings operation: runs the settings dialog modally for this
// station (the window's menu entry, Ctrl+K, the station footer) or for
// another station of the network. Ok applies only what changed: this
// station's map goes through the user-operation facade's system-setting
// command, a typed lock password is stored as its salted hash here (as
// are the other secrets, the remote-control users, which never travel), and
// another station's map is sent to it (request 11008), which takes only the
// keys it shares with the sender's role. Cancel changes nothing.
#include <QCoreApplication>
#include <QString>
#include <QVariantMap>

#include <optional>

class OvGlobalSettingNewDlg;
class QWidget;

class OvSystemSettings
{
    Q_DECLARE_TR_FUNCTIONS(OvSystemSettings)

public:
    static constexpr int localSettingsRequest = 10017;
    static constexpr int settingsRequest = 11008;

    static void showLocal(int row, QWidget *parent);
    // False when the station could not be asked or did not answer.
    static bool showForStation(const QString &station, int role, QWidget *parent);

    // What the dialog collected on Ok, and the lock password typed there.
    static void applyLocal(const QVariantMap &changes, const std::optional<QString> &password);
    static bool sendToStation(const QString &station, const QVariantMap &changes);

private:
    struct Result
    {
        QVariantMap changes;
        std::optional<QString> password;
    };
    // Runs the framed dialog around the loaded body (which goes with it);
    // what was collected on Ok, or nothing when the operator cancelled.
    static std::optional<Result> run(OvGlobalSettingNewDlg *body, QWidget *parent);
};
