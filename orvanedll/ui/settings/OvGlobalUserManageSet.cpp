#include "ui/settings/OvGlobalUserManageSet.h"

#include "ui/settings/OvSettingsForm.h"

#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvAddUserDlg.h"
#include "smalldialogs/OvCloudControlUserList.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"
#include "windowfilters/OvRowBackground.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString editPicture = QStringLiteral(":/mediaItem/Resources/mediaItem/btn_bianji_dis_nor_hot_press.png");
constexpr int columnWidths[] = {10, 200, 366, 120};

QTableWidgetItem *inertItem(const QString &text = QString())
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::NoItemFlags);
    return item;
}
}

OvGlobalUserManageSet::OvGlobalUserManageSet(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvGlobalUserManageSet"));
    buildForm();
}

void OvGlobalUserManageSet::buildForm()
{
    auto *page = new QVBoxLayout(this);
    QGroupBox *box = OvSettingsForm::group(page, this, "groupBox", tr("用户管理"));
    auto *rows = static_cast<QVBoxLayout *>(box->layout());
    auto *add = new QPushButton(tr("新增用户"), box);
    add->setObjectName(QStringLiteral("btn_inputAdd"));
    add->setMinimumSize(72, 22);
    add->setStyleSheet(QStringLiteral("QPushButton{color:white; background:#257FED; border-radius:2px; padding:0 8px;}"));
    btn_inputAdd = add;
    rows->addWidget(add, 0, Qt::AlignLeft);

    tableWidget = new QTableWidget(0, 4, box);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setMinimumHeight(415);
    tableWidget->setHorizontalHeaderLabels(
        {QString(), QLatin1Char(' ') + tr("用户名"), QLatin1Char(' ') + tr("模块"), QLatin1Char(' ') + tr("操作")});
    tableWidget->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tableWidget->horizontalHeader()->setStyleSheet(
        QString::fromUtf8("color:#eeeeee;font-family:微软雅黑;font: bold; font-size:14px;"));
    tableWidget->setShowGrid(false);
    tableWidget->setWordWrap(false);
    tableWidget->verticalHeader()->hide();
    tableWidget->verticalHeader()->setMinimumSectionSize(30);
    tableWidget->verticalHeader()->setDefaultSectionSize(30);
    createRowStripeFilter(30, tableWidget->viewport());
    rows->addWidget(tableWidget);
    OvSettingsForm::row(rows, box, {OvSettingsForm::greyNote(box, tr("远程控制用户的权限管理"))}, "frame_tip");
    for (int column = 0; column < 4; ++column)
        tableWidget->setColumnWidth(column, columnWidths[column]);
    // The rights column gives way, so the operations stay in sight on a
    // narrow page.
    tableWidget->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    connect(add, &QPushButton::clicked, this, &OvGlobalUserManageSet::addUser);
}

void OvGlobalUserManageSet::loadParam(const QVariantMap &settings, int role, bool isLocal)
{
    m_settings = settings;
    m_role = role;
    m_isLocal = isLocal;
    // The list is a secret: it never travels in a settings map, so this
    // station's page reads it where it is kept.
    const QList<st_CloudUserStru> users =
        isLocal ? OvCloudControlUserList::load(*OvConfiger::instance())
                : OvCloudControlUserList::fromBytes(
                    OvSettingsForm::plain(settings.value(OvCloudControlUserList::settingKey)).toByteArray());
    for (const st_CloudUserStru &user : users)
        appendUserRow(user);
}

void OvGlobalUserManageSet::appendUserRow(const st_CloudUserStru &user)
{
    const int row = tableWidget->rowCount();
    tableWidget->insertRow(row);
    for (int column = 0; column < 4; ++column)
        tableWidget->setItem(row, column, inertItem());
    m_users.append(user);
    showRow(row);
    tableWidget->setCellWidget(row, 3, operationsCell(tableWidget->item(row, 3)));
}

void OvGlobalUserManageSet::showRow(int row)
{
    tableWidget->item(row, 1)->setText(m_users[row].userName);
    tableWidget->item(row, 2)->setText(OvCloudControlUserList::rightsText(m_users[row].supportMode));
}

QWidget *OvGlobalUserManageSet::operationsCell(QTableWidgetItem *rowItem)
{
    auto *cell = new QWidget;
    cell->setObjectName(QStringLiteral("btnWidget"));
    cell->setStyleSheet(QStringLiteral("QWidget#btnWidget{ background-color: transparent;}"));
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    const auto button = [&](const char *name, const QString &picture, const QString &tip) {
        auto *made = new OvUILIB::OvToolButton(cell);
        made->setObjectName(QLatin1String(name));
        made->setFixedSize(14, 14);
        made->setToolTip(tip);
        OvUILIB::setButtonImageFile(made, picture);
        layout->addWidget(made);
        m_rowButtons.insert(made, rowItem);
        return made;
    };
    OvUILIB::OvToolButton *edit = button("btnEdit", editPicture, tr("编辑"));
    OvUILIB::OvToolButton *remove = button("btnDelete", OvSettingsForm::deletePicture(), tr("删除"));
    layout->addStretch();
    connect(edit, &QAbstractButton::clicked, this, [this, edit] { editUser(rowOf(edit)); });
    connect(remove, &QAbstractButton::clicked, this, [this, remove] { removeUser(rowOf(remove)); });
    return cell;
}

int OvGlobalUserManageSet::rowOf(QObject *button) const
{
    QTableWidgetItem *item = m_rowButtons.value(button);
    return item ? tableWidget->row(item) : -1;
}

bool OvGlobalUserManageSet::checkUserName(const QString &name, const QString &presentName, QWidget *dialogBody)
{
    if (name.isEmpty()) {
        OvTipDlg::warning(dialogBody, tr("错误"), tr("该用户名不能为空"), OvFrameDialog::Ok);
        return false;
    }
    if (name != presentName && OvCloudControlUserList::find(m_users, name)) {
        OvTipDlg::warning(dialogBody, tr("错误"), tr("该用户名已存在"), OvFrameDialog::Ok);
        return false;
    }
    return true;
}

bool OvGlobalUserManageSet::checkPassword(const QString &typed, int rights, const QString &storedPassword,
                                          QWidget *dialogBody)
{
    if ((rights & 0x7) == 0 || !typed.isEmpty() || !storedPassword.isEmpty())
        return true;
    OvTipDlg::warning(dialogBody, tr("错误"), tr("有权限的用户必须设置密码"), OvFrameDialog::Ok);
    return false;
}

bool OvGlobalUserManageSet::runUserDialog(const QString &title, st_CloudUserStru &user, const QString &presentName)
{
    auto *body = new OvAddUserDlg;
    const QString stored = user.password;
    st_CloudUserStru shown{user.userName, QString(), user.supportMode};
    body->setParam(&shown);
    body->setUserNameCheck([this, presentName, body](const QString &name) {
        return checkUserName(name, presentName, body);
    });
    body->setPasswordCheck([this, stored, body](const QString &typed, int rights) {
        return checkPassword(typed, rights, stored, body);
    });
    OvFrameDialog dialog(title, body, OvFrameDialog::Ok | OvFrameDialog::Cancel, this);
    dialog.setObjectName(QStringLiteral("UserDialog"));
    if (dialog.exec(this) != OvFrameDialog::Ok)
        return false;
    st_CloudUserStru typed;
    body->getParam(&typed);
    user.userName = typed.userName;
    user.supportMode = typed.supportMode;
    // The typed password is kept only as its hash; an empty field keeps the
    // stored one.
    if (!typed.password.isEmpty())
        user.password = OvCloudControlUserList::protect(typed.password);
    return true;
}

void OvGlobalUserManageSet::addUser()
{
    st_CloudUserStru user;
    if (!runUserDialog(tr("新增用户信息"), user, QString()))
        return;
    appendUserRow(user);
    m_modified = true;
}

void OvGlobalUserManageSet::editUser(int row)
{
    if (row < 0 || row >= m_users.size())
        return;
    st_CloudUserStru user = m_users[row];
    if (!runUserDialog(tr("编辑用户信息"), user, user.userName))
        return;
    m_users[row] = user;
    showRow(row);
    m_modified = true;
}

void OvGlobalUserManageSet::removeUser(int row)
{
    if (row < 0 || row >= m_users.size())
        return;
    m_users.removeAt(row);
    if (QWidget *cell = tableWidget->cellWidget(row, 3))
        for (QObject *button : cell->children())
            m_rowButtons.remove(button);
    tableWidget->removeRow(row);
    m_modified = true;
}

void OvGlobalUserManageSet::getParam(QVariantMap &settings)
{
    if (m_modified)
        settings.insert(OvCloudControlUserList::settingKey, OvCloudControlUserList::toBytes(m_users));
}
