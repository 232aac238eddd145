#include "features/creation/OvAddHttpMediaDlg.h"

#include <QLabel>
#include <QLineEdit>

OvAddHttpMediaDlg::OvAddHttpMediaDlg(QWidget *parent)
    : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvAddHttpMediaDlg"));
    setWindowTitle(QString());
    setFixedSize(375, 80);
    auto *label = new QLabel(tr("请输入网络URL："), this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(0, 0, 351, 16);
    label->setStyleSheet(QStringLiteral("color: white;"));
    urlEdit = new QLineEdit(this);
    urlEdit->setObjectName(QStringLiteral("urlEdit"));
    urlEdit->setGeometry(0, 27, 368, 22);
    urlEdit->setMinimumSize(368, 22);
    urlEdit->setPlaceholderText(QString());
    label->setBuddy(urlEdit);
    auto *hint = new QLabel(tr("支持http、https、rtsp、rtmp等格式"), this);
    hint->setObjectName(QStringLiteral("label_2"));
    hint->setGeometry(0, 59, 341, 16);
    hint->setStyleSheet(QStringLiteral("color: rgb(143,148,160);"));
}

void OvAddHttpMediaDlg::getParam(void *result)
{
    if (result)
        *static_cast<QString *>(result) = urlEdit->text().trimmed();
}
