#pragma once
// "联系我们": support telephone numbers, the maker's web address and QR picture.
#include "dialogs/OvDialogContentBase.h"

class QLabel;

class OvContactDialog : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvContactDialog(QWidget *parent = nullptr);

    QLabel *linkLabel() const { return link; }
    QLabel *codeLabel() const { return code; }

private:
    QLabel *link;
    QLabel *code;
};
