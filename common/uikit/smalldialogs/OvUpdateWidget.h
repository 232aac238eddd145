#pragma once
// The body of the "在线升级" dialog: follows the update manager's download by
// polling it every 300 ms, and tells it through bus message 2203 that the
// dialog has ended (finished or cancelled).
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

    QProgressBar *progressBar() const { return bar; }
    QLabel *statusLabel() const { return label; }
    QPushButton *cancelButton() const { return cancel; }
    QTimer *timer() const { return pollTimer; }

public slots:
    void Cancel();
    void updateProgress();

private:
    void endDialog();

    QPushButton *cancel;
    QProgressBar *bar;
    QLabel *label;
    QTimer *pollTimer;
    bool ended = false;  // 2203 is sent once
};
