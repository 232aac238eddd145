#pragma once
// The status bar's station footer: a button to the station's connection
// settings (bus message 2402) and one to manage the slave stations (2403).
// The main window carries both out.
#include <QWidget>

class QPushButton;

class OvHostCustomStatusWidget : public QWidget
{
    Q_OBJECT
public:
    enum Message { SettingsConnectClicked = 2402, ManageClicked = 2403 };

    explicit OvHostCustomStatusWidget(QWidget *parent = nullptr);

    QPushButton *settingsConnectButton() const { return btnSettingConnect; }
    QPushButton *manageButton() const { return btnManage; }

private:
    QPushButton *addButton(const char *name, const QString &text, int message);

    QPushButton *btnSettingConnect = nullptr;
    QPushButton *btnManage = nullptr;
};
