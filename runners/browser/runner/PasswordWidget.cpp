#include "runner/PasswordWidget.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

void PasswordWidget::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("PasswordWidget"));
    form->resize(342, 103);
    form->setWindowTitle(QCoreApplication::translate("PasswordWidget", "Form"));
    auto *grid = new QGridLayout(form);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    m_iconLabel = new QLabel(QCoreApplication::translate("PasswordWidget", "Icon"), form);
    m_iconLabel->setObjectName(QStringLiteral("m_iconLabel"));
    m_iconLabel->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_iconLabel, 0, 0);
    m_infoLabel = new QLabel(QCoreApplication::translate("PasswordWidget", "Info"), form);
    m_infoLabel->setObjectName(QStringLiteral("m_infoLabel"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(m_infoLabel->sizePolicy().hasHeightForWidth());
    m_infoLabel->setSizePolicy(policy);
    m_infoLabel->setWordWrap(true);
    grid->addWidget(m_infoLabel, 0, 1);
    auto *userLabel = new QLabel(QCoreApplication::translate("PasswordWidget", "用户名："), form);
    userLabel->setObjectName(QStringLiteral("userLabel"));
    grid->addWidget(userLabel, 1, 0);
    m_userNameLineEdit = new QLineEdit(form);
    m_userNameLineEdit->setObjectName(QStringLiteral("m_userNameLineEdit"));
    grid->addWidget(m_userNameLineEdit, 1, 1);
    auto *passwordLabel = new QLabel(QCoreApplication::translate("PasswordWidget", "密  码："), form);
    passwordLabel->setObjectName(QStringLiteral("passwordLabel"));
    grid->addWidget(passwordLabel, 2, 0);
    m_passwordLineEdit = new QLineEdit(form);
    m_passwordLineEdit->setObjectName(QStringLiteral("m_passwordLineEdit"));
    m_passwordLineEdit->setEchoMode(QLineEdit::Password);
    grid->addWidget(m_passwordLineEdit, 2, 1);
}
