#pragma once
// The body of the upgrade progress dialog: a progress bar, a message and a
// cancel button. Every 300 ms it asks the update manager for (status,
// percentage): below 100 % it shows the percentage; at 100 % it stops and
// ends the dialog; after a failure it shows the failure text. Cancel stops
// the download (bus 2203) and ends the dialog.
#include "dialogs/OvDialogContentBase.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class OvUpdateWidget : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvUpdateWidget(QWidget *parent = nullptr);
    ~OvUpdateWidget() override;

    void getFixedSize(int &width, int &height) override;
    // One poll of the manager (the timer's slot).
    void refresh();
    QString messageText() const;
    int shownPercentage() const;

private:
    void cancel();

    QProgressBar *bar;
    QLabel *message;
    QPushButton *cancelButton;
    QTimer *timer;
};
