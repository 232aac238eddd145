#pragma once
// The property body of a media item that failed to open: its media type, the
// error it recorded and its file path, with a button that copies the path.
#include "dialogs/OvDialogContentBase.h"

class OvMediaItemInfo;
class QLabel;
class QPushButton;

class OvMediaErrorDialog : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvMediaErrorDialog(QWidget *parent = nullptr);

    // The parameter is an OvMediaItemInfo* (may be null).
    void setParam(void *param) override;

    QLabel *typeLabel() const { return type; }
    QLabel *errorLabel() const { return error; }
    QLabel *pathLabel() const { return path; }
    QPushButton *copyButton() const { return copy; }

public slots:
    void on_copy_clicked();

private:
    QLabel *type;
    QLabel *error;
    QLabel *path;
    QPushButton *copy;
    OvMediaItemInfo *item = nullptr;
};
