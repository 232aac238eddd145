#pragma once
// The body of the dialog in which a cloud control user is entered or edited:
// user name, password and any of three roles. The caller supplies the check
// of the user name; OK closes the dialog only when the check accepts it.
#include "dialogs/OvDialogContentBase.h"
#include "smalldialogs/st_CloudUserStru.h"

#include <functional>

class QLineEdit;
class QPushButton;
namespace OvUILIB { class OvToolButton; }

class OvAddUserDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvAddUserDlg(QWidget *parent = nullptr);

    void setUserNameCheck(std::function<bool(const QString &)> check) { userNameCheck = std::move(check); }
    // Asked after the name check with the typed password and the chosen
    // rights; Ok closes only when it accepts them too.
    void setPasswordCheck(std::function<bool(const QString &, int)> check) { passwordCheck = std::move(check); }
    // In: a st_CloudUserStru*. Out: fills a st_CloudUserStru*.
    void setParam(void *param) override;
    void getParam(void *result) override;
    bool onOk() override;

    QLineEdit *userNameEdit() const { return userName; }
    QLineEdit *passwordEdit() const { return password; }
    OvUILIB::OvToolButton *roleButton(int bit) const;

private:
    QLineEdit *userName;
    QLineEdit *password;
    QPushButton *visibleButton;
    OvUILIB::OvToolButton *adminRole;
    OvUILIB::OvToolButton *centralRole;
    OvUILIB::OvToolButton *presenterRole;
    std::function<bool(const QString &)> userNameCheck;
    std::function<bool(const QString &, int)> passwordCheck;
};
