#pragma once
// The dialog body in which the user enters, and tests, the access password
// of one station (by its full key). The test asks that station whether the
// typed password is its own (the station checks a proof; nothing is
// compared here) and stores nothing; the dialog's confirm stores it.
#include "dialogs/OvDialogContentBase.h"

#include <QPointer>

class OvPasswordWidget;
class QLabel;
class QPushButton;

class OvInputPwd : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvInputPwd(const QString &key, QWidget *parent = nullptr);

    bool onOk() override;
    void onPwdTest();

    // The test's answer as the tips label shows it.
    void showResult(bool right);

private:
    QString m_key;
    OvPasswordWidget *passwordWidget = nullptr;
    QPushButton *btnPwdTest = nullptr;
    QLabel *lblPwdTips = nullptr;
};
