#pragma once
// The form that picks one media file and its cover for a click-to-play
// cell, shown in a touch framed dialog both to add a file and to edit one.
// OK is refused, with a tip, while either path is blank.
#include "dialogs/OvDialogContentBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

class OvDemandAddFileFrm : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvDemandAddFileFrm(QWidget *parent = nullptr);

    QLineEdit *edtMediaPath;
    QLineEdit *edtThumbPath;
    QPushButton *btnMediaBrowse;
    QPushButton *btnThumbBrowse;
    QPushButton *btnOK;
    QPushButton *btnCancel;
    QLabel *lblTips;

    QString mediaPath() const;
    QString thumbPath() const;
    // Where the choosers start: the desktop at first, then the file chosen
    // last with that chooser (for the whole process).
    static QString &videoStart();
    static QString desktopFolder();
    static QString &coverStart();

private:
    void chooseMedia();
    void chooseCover();
    void confirm();
};
