#pragma once
// "问题反馈": where to send problem reports, the folder of the log files the
// text asks for (its path shown, selectable) and a button that opens it. A
// system without a program for folders (no file manager) opens nothing: the
// dialog then says so under the button.
#include "dialogs/OvDialogContentBase.h"

class OvConfiger;
class QLabel;
class QLineEdit;
class QPushButton;

class OvFeedback : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvFeedback(QWidget *parent = nullptr, OvConfiger *settings = nullptr);

    QPushButton *logFolderButton() const { return button; }
    // The folder's path, read-only and selectable (one line that scrolls).
    QLineEdit *logPathField() const { return pathField; }
    // Empty and hidden until opening the folder could not work.
    QLabel *openProblemLabel() const { return problemLabel; }

public slots:
    // Opens the log folder: the button is labelled so and the text asks for
    // the log files.
    void openDumpDir();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Grows the dialog to the height its sentences need in the fonts it
    // shows with (the frame's style sheet comes after construction).
    void fitHeight();
    // Asks the desktop which program opens folders; none: says so.
    void checkFolderProgram();

    QPushButton *button;
    QLineEdit *pathField;
    QLabel *problemLabel;
    OvConfiger *settings;
};
