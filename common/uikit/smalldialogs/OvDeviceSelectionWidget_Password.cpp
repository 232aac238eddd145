#include "smalldialogs/OvDeviceSelectionWidget_Password.h"

#include "smalldialogs/OvConnectionPasswords.h"
#include "style/OvStyleSheet.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

OvDeviceSelectionWidget_Password::OvDeviceSelectionWidget_Password(int row, const QString &key, QWidget *parent,
                                                                   OvConnectionPasswords *passwords)
    : QFrame(parent), passwordKey(key), rowIndex(row),
      store(passwords ? passwords : OvConnectionPasswords::instance())
{
    setObjectName(QStringLiteral("OvDeviceSelectionWidget_Password"));
    resize(172, 25);
    setWindowTitle(QCoreApplication::translate("OvDeviceSelectionWidget_Password", "OvDeviceSelectionWidget_Password"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frm") + objectName());
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto *cellRow = new QHBoxLayout(frame);
    cellRow->setObjectName(QStringLiteral("horizontalLayout"));
    cellRow->setSpacing(6);
    cellRow->setContentsMargins(0, 0, 0, 0);
    edit = new QLineEdit(frame);
    edit->setObjectName(QStringLiteral("edtPwd"));
    edit->setMaximumSize(80, 80);
    edit->setLayoutDirection(Qt::LeftToRight);
    edit->setEchoMode(QLineEdit::Password);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    button = new QPushButton(frame);
    button->setObjectName(QStringLiteral("btnEdit"));
    cellRow->addStretch();
    cellRow->addWidget(edit);
    cellRow->addWidget(button);
    cellRow->addStretch();

    applyStyleSheet(styleSheetTable(), OvStyleSheet::WidgetCommon, this);
    setLocked(true);
    edit->setText(storedPassword().trimmed());
    connect(button, &QPushButton::clicked, this, [this] { setLocked(!edit->isReadOnly()); });
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &typed) {
        const QString trimmed = typed.trimmed();
        if (trimmed != typed)
            edit->setText(trimmed);
    });
    edit->installEventFilter(this);
    button->installEventFilter(this);
    installEventFilter(this);
}

QString OvDeviceSelectionWidget_Password::storedPassword() const
{
    return store ? store->password(passwordKey) : QString();
}

void OvDeviceSelectionWidget_Password::setLocked(bool locked)
{
    edit->setReadOnly(locked);
    edit->setProperty("bReadOnly", locked);
    edit->style()->unpolish(edit);
    edit->style()->polish(edit);
    if (locked) {
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else {
        edit->setFocus();
        edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void OvDeviceSelectionWidget_Password::setPasswordVisible(bool visible)
{
    edit->setEchoMode(visible ? QLineEdit::Normal : QLineEdit::Password);
}

bool OvDeviceSelectionWidget_Password::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edit && event->type() == QEvent::FocusOut && !edit->isReadOnly()) {
        setLocked(true);
        const QString typed = edit->text().trimmed();
        edit->setText(typed);
        if (typed != storedPassword()) {
            if (store && !store->setPassword(passwordKey, typed))
                edit->setText(storedPassword());   // not stored: show what is kept
            else
                emit sigEditFinished(passwordKey);
        }
    }
    if (event->type() == QEvent::MouseButtonPress && (watched == edit || watched == button || watched == this))
        emit sigClicked(rowIndex);
    return QFrame::eventFilter(watched, event);
}
