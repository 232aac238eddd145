#pragma once
// The title bar's banner of the connected remote device: which device the
// remote-control service admitted (bus message 1014, its id), and a button
// that drops it (message 1015 with the disconnect code 1). A project that
// begins to close drops the device as well (message 1159). The title bar
// shows and hides the banner on the same messages.
#include <QWidget>

class QLabel;
namespace OvUILIB {
class OvToolButton;
}

class OvIPadConnectWidget : public QWidget
{
    Q_OBJECT
public:
    enum Message { DeviceAdmitted = 1014, DropDevice = 1015, ProjectClosing = 1159 };
    static constexpr int operatorDisconnectCode = 1;

    explicit OvIPadConnectWidget(QWidget *parent = nullptr);
    ~OvIPadConnectWidget() override;

    QLabel *deviceLabel() const { return label; }
    OvUILIB::OvToolButton *disconnectButton() const { return pushButton; }

public slots:
    void onDisconnect();

protected:
    void customEvent(QEvent *event) override;

private:
    void buildForm();
    void showDevice(const QString &id);

    QLabel *label = nullptr;
    OvUILIB::OvToolButton *pushButton = nullptr;
};
