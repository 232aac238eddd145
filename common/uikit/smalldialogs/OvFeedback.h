#pragma once
// "问题反馈": where to send problem reports, and a button that opens the
// folder of crash dumps.
#include "dialogs/OvDialogContentBase.h"

class OvConfiger;
class QPushButton;

class OvFeedback : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvFeedback(QWidget *parent = nullptr, OvConfiger *settings = nullptr);

    QPushButton *dumpButton() const { return button; }

public slots:
    void openDumpDir();

private:
    QPushButton *button;
    OvConfiger *settings;
};
