#pragma once
// The network address page: one line for the address of a stream to add as
// a network stream item. It returns the text without the blanks at its
// ends; the media library panel checks it (OvStreamAddress) and makes the
// item.
#include "dialogs/OvDialogContentBase.h"

class QLineEdit;

class OvAddHttpMediaDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvAddHttpMediaDlg(QWidget *parent = nullptr);

    // result: a QString *.
    void getParam(void *result) override;

private:
    QLineEdit *urlEdit = nullptr;
};
