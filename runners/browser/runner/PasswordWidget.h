#pragma once
// The form of the authentication prompts: an icon, what is asked, and the
// user name and password fields.
#include <QWidget>

class QLabel;
class QLineEdit;

class PasswordWidget
{
public:
    void setupUi(QWidget *form);

    QLabel *m_iconLabel = nullptr;
    QLabel *m_infoLabel = nullptr;
    QLineEdit *m_userNameLineEdit = nullptr;
    QLineEdit *m_passwordLineEdit = nullptr;
};
