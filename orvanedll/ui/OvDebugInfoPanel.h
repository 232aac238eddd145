#pragma once
// The performance page of one station, this machine ("Local") or another
// station of the station network (the dynamic property "RequestCon" names
// it). While shown or started it fetches the station's report once a second
// (core objects, program files, CPU, memory, two clocks and the run-time
// switches) and one text box per player-core object; its switches change the
// station's run-time settings through the performance-setting command.
//
// Another station is asked without waiting here: a tick is skipped while a
// request is outstanding, so an unreachable station never holds up the main
// thread. Changes go only to a station whose connection proved the station
// secret, and turning decoding or rendering off there is asked first.
#include <QMap>
#include <QVariant>
#include <QWidget>

#include <functional>

class OvDebugInfoWidget;
class QAbstractButton;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QTimer;
namespace OvUILIB {
class OvToolButton;
}

class OvDebugInfoPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int reportFields = 14;
    static constexpr int reportRequest = 10016;
    static constexpr int settingsRequest = 11009;
    static constexpr int requestWaitMs = 10000;
    static constexpr int debugModeMessage = 1634;
    static constexpr const char *localStation = "Local";

    explicit OvDebugInfoPanel(QWidget *parent = nullptr);
    ~OvDebugInfoPanel() override;

    void startRefresh();
    void stopRefresh();
    void setClockSyncRowVisible(bool visible);
    void setDebugModeRowVisible(bool visible);
    void setSwitchSyncRowVisible(bool visible);

    // One refresh, as a timer tick runs it.
    void refresh();
    void showReport(const QString &report);
    void updateInfoBoxes(const QStringList &entries);
    // Runs or sends one change of run-time settings; false when it was
    // neither run nor sent (declined, or a peer not proven).
    bool applySettings(const QVariantMap &settings);

    // This station's answer to request 10016: report, global entry and the
    // entries of the player-core objects; nothing for a peer that did not
    // prove the station secret, since the entries name media and paths.
    static QVariant answerReportRequest(bool fromProvenPeer);

    // Asks before a remote station's decoding or rendering is turned off;
    // replaceable so that tests answer it.
    std::function<bool(QWidget *parent, const QString &question)> confirmRemote;

    bool requestOutstanding() const { return outstanding; }
    bool controlsArePending() const { return controlsPending; }
    const QMap<QString, OvDebugInfoWidget *> &boxes() const { return infoBoxes; }
    QTimer *timer() const { return refreshTimer; }

public Q_SLOTS:
    void onCheckChange();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildForm();
    QFrame *addRow(const char *frameName, const char *nameLabel, const QString &name, QWidget *control);
    QLabel *addValueRow(const char *frameName, const char *nameLabel, const QString &name, const char *valueName,
                        const QString &initial, const QString &colour);
    OvUILIB::OvToolButton *addSwitchRow(const char *frameName, const char *nameLabel, const QString &name,
                                        const char *switchName);
    void addSeparator(const char *name);
    void addInfoBox(const QString &key, const QString &title, const QString &toolTip);
    void setControlsFrom(const QStringList &parts);
    void onDrawLineChanged(int index);
    void onManualClockChanged(int value);
    void onDebugModeClicked(bool checked);
    void requestRemoteReport(const QString &station);
    bool confirmedForRemote(const QString &station, const QVariantMap &settings);
    int stationRole(const QString &station) const;
    QString requestCon() const;

    QMap<QString, OvDebugInfoWidget *> infoBoxes;
    QTimer *refreshTimer = nullptr;
    bool controlsPending = true;
    QMap<QAbstractButton *, QString> switchKeys;
    bool outstanding = false;

    QWidget *scrollContents = nullptr;
    QHBoxLayout *boxRow = nullptr;
    QLabel *lb_Core = nullptr, *lb_File = nullptr, *lb_CPU = nullptr, *lb_Memory = nullptr;
    QLabel *lb_RealTime = nullptr, *lb_AdjustTime = nullptr;
    OvUILIB::OvToolButton *Chk_SwitchSys = nullptr;
    QComboBox *cmb_DrawLine = nullptr;
    OvUILIB::OvToolButton *Chk_Log = nullptr, *Chk_Decode = nullptr, *Chk_Render = nullptr,
                          *Chk_ClockAdjust = nullptr, *Chk_ClockSys = nullptr, *Chk_Watch = nullptr,
                          *Chk_DebugMode = nullptr;
    QSpinBox *spin_ManulClock = nullptr;
    QFrame *frame_8 = nullptr, *frame_14 = nullptr, *frame_16 = nullptr, *frame_17 = nullptr;
};
