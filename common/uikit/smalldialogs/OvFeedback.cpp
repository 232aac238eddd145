#include "smalldialogs/OvFeedback.h"

#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvProductInfo.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

OvFeedback::OvFeedback(QWidget *parent, OvConfiger *config)
    : OvDialogContentBase(parent), settings(config ? config : OvConfiger::instance())
{
    setObjectName(QStringLiteral("OvFeedback"));
    setWindowTitle(QStringLiteral("OvFeedback"));
    resize(456, 137);
    const QString white = QStringLiteral("color:rgb(255,255,255);");
    auto *intro = new QLabel(tr("<html><head/><body><p>请将您的问题发送到反馈邮箱：</p></body></html>"), this);
    intro->setObjectName(QStringLiteral("label"));
    intro->setGeometry(10, 0, 351, 31);
    intro->setStyleSheet(white);
    const QString email = OvProductInfo::current().supportEmail.toHtmlEscaped();
    auto *mail = new QLabel(QStringLiteral("<a href=\"mailto:%1\"><span style=\" text-decoration: underline; "
                                           "color:#2687fe;\">%1</span></a>").arg(email), this);
    mail->setObjectName(QStringLiteral("label_2"));
    mail->setGeometry(10, 30, 331, 31);
    mail->setOpenExternalLinks(true);
    auto *dumps = new QLabel(tr("<html><head/><body><p>如果有闪退，或者异常退出，请以附件形式把日志文件发送到反馈邮箱：</p></body></html>"), this);
    dumps->setObjectName(QStringLiteral("label_3"));
    dumps->setGeometry(10, 60, 411, 41);
    dumps->setStyleSheet(white);
    button = new QPushButton(tr("日志文件目录"), this);
    button->setObjectName(QStringLiteral("pushButton"));
    button->setGeometry(10, 100, 111, 31);
    button->setStyleSheet(white);
    connect(button, &QPushButton::clicked, this, &OvFeedback::openDumpDir);
}

void OvFeedback::openDumpDir()
{
    if (settings)
        QDesktopServices::openUrl(QUrl::fromLocalFile(settings->getDefaultMsgLogPath()));
}
