#include "control/linkage/OvRolePageSupport.h"

#include "remote/OvPasswordManager.h"
#include "shell/OvFramedContent.h"
#include "shell/OvSDNetwork.h"
#include "ui/OvDeviceSelectionWidget.h"

#include "smalldialogs/OvPasswordWidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStyle>

namespace OvRolePageSupport {

void setAddressValidator(QLineEdit *edit)
{
    static const QRegularExpression address(
        QStringLiteral("((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)"));
    edit->setValidator(new QRegularExpressionValidator(address, edit));
}

QString connectionNameOfAddress(const QString &address)
{
    OvSDNetwork *network = OvSDNetwork::shared();
    const QString trimmed = address.trimmed();
    if (!network->hasCore() || trimmed.isEmpty())
        return QString();
    return trimmed + QLatin1Char(':') + network->localNode().identifier;
}

QString takeTypedAddress(QLineEdit *edit, OvPasswordWidget *password)
{
    const QString name = connectionNameOfAddress(edit->text());
    password->setText(OvPasswordManager::shared()->password(name));
    return name;
}

QString takeDiscoveredStation(const QString &id, QLineEdit *edit, OvPasswordWidget *password)
{
    const QSignalBlocker quiet(edit);
    if (id.isEmpty()) {
        edit->clear();
        password->setText(QString());
        return QString();
    }
    const OvNetData node = OvSDNetwork::shared()->nodeData(id);
    edit->setText(node.address.toString());
    password->setText(OvPasswordManager::shared()->password(node.key()));
    return node.key();
}

namespace {

QWidget *dialogParent(QWidget *context)
{
    QWidget *active = QApplication::activeWindow();
    return active ? active : (context ? context->window() : nullptr);
}

} // namespace

bool discoverStation(int roleMask, const QString &title, bool okOnly, QWidget *context, QString *chosen)
{
    if (!OvSDNetwork::shared()->hasCore())
        return false;
    auto *table = new OvDeviceSelectionWidget(roleMask, true);
    table->refreshDeviceList();
    OvFramedContent dialog(title, table, OvFrameDialog::Ok | OvFrameDialog::Cancel, dialogParent(context));
    if (okOnly)
        dialog.frame()->updateButtonMask(OvFrameDialog::Ok);
    if (dialog.exec() != OvFrameDialog::Ok)
        return false;
    *chosen = table->currentDeviceId();
    return true;
}

bool chooseStations(int roleMask, const QString &title, QWidget *context, QStringList *chosen)
{
    if (!OvSDNetwork::shared()->hasCore())
        return false;
    auto *table = new OvDeviceSelectionWidget(roleMask, true);
    table->refreshDeviceList();
    OvFramedContent dialog(title, table, OvFrameDialog::Ok | OvFrameDialog::Cancel, dialogParent(context));
    dialog.frame()->updateButtonMask(OvFrameDialog::Ok);
    if (dialog.exec() != OvFrameDialog::Ok)
        return false;
    *chosen = table->checkedNames();
    return true;
}

// The answers under each role page's context, where lupdate finds them.
[[maybe_unused]] const char *const passwordAnswers[] = {
    QT_TRANSLATE_NOOP("OvHostSetDlg", "密码验证成功!"), QT_TRANSLATE_NOOP("OvHostSetDlg", "密码错误!"),
    QT_TRANSLATE_NOOP("OvControlSetDlg", "密码验证成功!"), QT_TRANSLATE_NOOP("OvControlSetDlg", "密码错误!")};

void showPasswordResult(QLabel *tips, bool accepted, const char *context)
{
    tips->setProperty("errStatus", accepted ? QStringLiteral("normal") : QStringLiteral("error"));
    tips->setText(QCoreApplication::translate(context, accepted ? "密码验证成功!" : "密码错误!"));
    tips->show();
    tips->style()->unpolish(tips);
    tips->style()->polish(tips);
}

void testPassword(QLabel *tips, const QString &key, const QString &typed, const char *context)
{
    QPointer<QLabel> shown(tips);
    OvPasswordManager::shared()->checkPassword(key, typed.trimmed(), [shown, context](bool accepted) {
        if (shown)
            showPasswordResult(shown, accepted, context);
    });
}

} // namespace OvRolePageSupport
