#include "smalldialogs/OvAddUserDlg.h"

#include "style/OvUikitResources.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The check-box pictures of the role buttons, loaded once per process.
const QImage &roleUncheckedImage()
{
    static const QImage image(QStringLiteral(":/settingPanel/Resources/settingPanel/btn_notcheck_dis_nor_hot_pre.png"));
    return image;
}
const QImage &roleCheckedImage()
{
    static const QImage image(QStringLiteral(":/settingPanel/Resources/settingPanel/btn_check_dis_nor_hot_pre.png"));
    return image;
}

QFrame *rowFrame(QWidget *parent, const char *frameName, const char *layoutName, QHBoxLayout **layout)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(frameName));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    *layout = new QHBoxLayout(frame);
    (*layout)->setObjectName(QString::fromLatin1(layoutName));
    (*layout)->setSpacing(0);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    return frame;
}
}

OvAddUserDlg::OvAddUserDlg(QWidget *parent) : OvDialogContentBase(parent)
{
    OvUikitResources::ensureLoaded();
    setObjectName(QStringLiteral("OvAddUserDlg"));
    resize(362, 144);
    setWindowTitle(tr("OvAddUserDlg"));
    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(16);
    vertical->setContentsMargins(0, 0, 0, 0);

    auto label = [](QWidget *parent, const char *name, const char *text, int width) {
        auto *l = new QLabel(tr(text), parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setFixedWidth(width);
        return l;
    };
    QHBoxLayout *row = nullptr;
    QFrame *frame1 = rowFrame(this, "frame", "horizontalLayout", &row);
    QLabel *nameLabel = label(frame1, "label", QT_TR_NOOP("用户名:"), 60);
    nameLabel->setMinimumHeight(22);
    userName = new QLineEdit(frame1);
    userName->setObjectName(QStringLiteral("lineEdit_userName"));
    userName->setFixedSize(238, 22);
    userName->setMaxLength(50);
    row->addWidget(nameLabel);
    row->addWidget(userName);
    row->addStretch();

    QFrame *frame2 = rowFrame(this, "frame_2", "horizontalLayout_2", &row);
    password = new QLineEdit(frame2);
    password->setObjectName(QStringLiteral("lineEdit_password"));
    password->setFixedSize(238, 22);
    password->setMaxLength(50);
    password->setEchoMode(QLineEdit::Password);
    visibleButton = new QPushButton(QStringLiteral("PushButton"), frame2);
    visibleButton->setObjectName(QStringLiteral("btnVisible"));
    visibleButton->setFixedSize(20, 20);
    row->addWidget(label(frame2, "label_4", QT_TR_NOOP("密码:"), 60));
    row->addWidget(password);
    row->addWidget(visibleButton);
    row->addStretch();

    auto roleButton = [](QWidget *parent, const char *name, const char *text) {
        auto *button = new OvUILIB::OvToolButton(parent);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(tr(text));
        button->setMinimumSize(100, 22);
        button->setCheckable(true);
        return button;
    };
    QFrame *frame3 = rowFrame(this, "frame_3", "horizontalLayout_3", &row);
    adminRole = roleButton(frame3, "btnPlayControlMode", QT_TR_NOOP("管理员模式"));
    centralRole = roleButton(frame3, "btnCentrelControlMode", QT_TR_NOOP("云中控模式"));
    row->addWidget(label(frame3, "label_3", QT_TR_NOOP("权限选择:"), 62));
    row->addWidget(adminRole);
    row->addWidget(centralRole);

    QFrame *frame4 = rowFrame(this, "frame_4", "horizontalLayout_4", &row);
    row->setContentsMargins(62, 0, 0, 0);
    presenterRole = roleButton(frame4, "btnSimpleMode", QT_TR_NOOP("讲解员模式"));
    presenterRole->setMaximumWidth(100);
    row->addWidget(presenterRole);
    row->addStretch();

    vertical->addWidget(frame1);
    vertical->addWidget(frame2);
    vertical->addWidget(frame3);
    vertical->addWidget(frame4);

    for (OvUILIB::OvToolButton *button : {adminRole, centralRole, presenterRole})
        OvUILIB::setCheckImagesWithText(button, roleUncheckedImage(), roleCheckedImage());
    visibleButton->hide();
}

OvUILIB::OvToolButton *OvAddUserDlg::roleButton(int bit) const
{
    switch (bit) {
    case 0x1: return adminRole;
    case 0x2: return centralRole;
    case 0x4: return presenterRole;
    default: return nullptr;
    }
}

void OvAddUserDlg::setParam(void *param)
{
    const auto *user = static_cast<const st_CloudUserStru *>(param);
    if (!user)
        return;
    userName->setText(user->userName);
    password->setText(user->password);
    for (int bit : {0x1, 0x2, 0x4})
        if (user->supportMode & bit)
            roleButton(bit)->setChecked(true);
}

void OvAddUserDlg::getParam(void *result)
{
    auto *user = static_cast<st_CloudUserStru *>(result);
    if (!user)
        return;
    user->userName = userName->text();
    user->password = password->text();
    user->supportMode = 0;
    for (int bit : {0x1, 0x2, 0x4})
        if (roleButton(bit)->isChecked())
            user->supportMode |= bit;
}

bool OvAddUserDlg::onOk()
{
    // Without a check nothing can be accepted: the caller must supply one.
    if (!userNameCheck || !userNameCheck(userName->text()))
        return false;
    if (!passwordCheck)
        return true;
    st_CloudUserStru typed;
    getParam(&typed);
    return passwordCheck(typed.password, typed.supportMode);
}
