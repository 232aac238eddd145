#pragma once
// "问题反馈": where to send problem reports, and a button that opens the
// folder of the log files the text asks for.
#include "dialogs/OvDialogContentBase.h"

class OvConfiger;
class QPushButton;

class OvFeedback : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvFeedback(QWidget *parent = nullptr, OvConfiger *settings = nullptr);

    QPushButton *logFolderButton() const { return button; }

public slots:
    // Opens the log folder: the button is labelled so and the text asks for
    // the log files.
    void openDumpDir();

private:
    QPushButton *button;
    OvConfiger *settings;
};
