#pragma once
// The strip at the foot of the main window that tells how this machine
// stands in the station network: the cloud-platform link, the peer it works
// with by its role (control end, master, backup or slave) and that peer's
// health, one icon per slave station of a master, and this station's name
// and address. The peer area is rewritten every second; two buttons post
// bus messages 2402 (connection settings) and 2403 (slave management) that
// the main window carries out.
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class OvStatusItemData;

class OvHostCustomStatusWidget : public QWidget
{
    Q_OBJECT
public:
    enum Message { SettingsConnectClicked = 2402, ManageClicked = 2403 };

    // What a peer's status entry says: the look of its label ("normal",
    // "warning" or "error") and the messages of every failed check.
    struct PeerHealth
    {
        QString dataStatus;
        QStringList messages;
    };

    explicit OvHostCustomStatusWidget(QWidget *parent = nullptr);
    ~OvHostCustomStatusWidget() override;

    QPushButton *settingsConnectButton() const { return pushButton_setting; }
    QPushButton *manageButton() const { return pushButton_host; }
    QList<QLabel *> slaveIcons() const { return slaveIconLabels; }

    // The checks of a peer's flag word in their order; with `controlEnd` the
    // work-mode check is skipped for a station in mode 1.
    static PeerHealth peerHealth(quint32 flags, int peerRole, bool controlEnd, const QString &holder);
    // The cloud label's text and colour style for the state and address.
    static std::pair<QString, QString> cloudText(int state, const QString &address);
    // Whether the cloud address is a well-formed host with an optional port;
    // the empty address counts as well-formed.
    static bool isCloudAddressWellFormed(const QString &address);

public Q_SLOTS:
    void onCustomManagePushButtonClicked();
    void onSettingConnectClicked();
    // One tick of the peer area (also run by the timer).
    void refreshPeers();

protected:
    void customEvent(QEvent *event) override;
    // A double click on a slave's icon opens that slave's system settings.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    QFrame *addFrame(const char *name);
    void updateCloudState();
    void rebuildSlaveIcons();
    void showControlEndPeer();
    void showMasterPeers();
    void showBackupPeer();
    void showSlavePeer();
    void showNoPeer(QLabel *label, const QString &text, const QString &buttonTip);
    void showPeer(QLabel *label, const QString &peer, const QString &text, int role, bool controlEnd);
    void applyHealth(QLabel *label, const OvStatusItemData &status, bool controlEnd);
    void setDataStatus(QLabel *label, const QString &status);
    void repolish(QWidget *widget);

    QFrame *frame_cloud = nullptr;
    QFrame *frame_pushStream = nullptr;
    QFrame *frame_backup = nullptr;
    QFrame *frame_host = nullptr;
    QFrame *frame_custom = nullptr;
    QFrame *frame_setting = nullptr;
    QLabel *label_cloudPlatform = nullptr;
    QLabel *label_pushState = nullptr;
    QLabel *label_backupInfo = nullptr;
    QLabel *label_custom = nullptr;
    QLabel *label_masterInfo = nullptr;
    QPushButton *pushButton_hostBackup = nullptr;
    QPushButton *pushButton_host = nullptr;
    QPushButton *pushButton_custom = nullptr;
    QPushButton *pushButton_setting = nullptr;
    QHBoxLayout *horizontalLayout_customList = nullptr;

    QList<QLabel *> slaveIconLabels;
    QStringList clockSyncedStations;
    QTimer refreshTimer;
};
