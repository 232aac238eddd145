#include "smalldialogs/OvFeedback.h"

#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvProductInfo.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

OvFeedback::OvFeedback(QWidget *parent, OvConfiger *config)
    : OvDialogContentBase(parent), settings(config ? config : OvConfiger::instance())
{
    setObjectName(QStringLiteral("OvFeedback"));
    setWindowTitle(QStringLiteral("OvFeedback"));
    const QString white = QStringLiteral("color:rgb(255,255,255);");
    auto *intro = new QLabel(tr("<html><head/><body><p>请将您的问题发送到反馈邮箱：</p></body></html>"), this);
    intro->setObjectName(QStringLiteral("label"));
    intro->setStyleSheet(white);
    const QString email = OvProductInfo::current().supportEmail.toHtmlEscaped();
    auto *mail = new QLabel(QStringLiteral("<a href=\"mailto:%1\"><span style=\" text-decoration: underline; "
                                           "color:#2687fe;\">%1</span></a>").arg(email), this);
    mail->setObjectName(QStringLiteral("label_2"));
    mail->setOpenExternalLinks(true);
    auto *dumps = new QLabel(tr("<html><head/><body><p>如果有闪退，或者异常退出，请以附件形式把日志文件发送到反馈邮箱：</p></body></html>"), this);
    dumps->setObjectName(QStringLiteral("label_3"));
    dumps->setStyleSheet(white);
    button = new QPushButton(tr("日志文件目录"), this);
    button->setObjectName(QStringLiteral("pushButton"));
    button->setStyleSheet(white + QStringLiteral("padding:4px 12px;"));
    connect(button, &QPushButton::clicked, this, &OvFeedback::openDumpDir);

    // Sentences wrap, so the longer English texts show whole.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 6);
    column->setSpacing(6);
    for (QLabel *label : {intro, mail, dumps}) {
        label->setWordWrap(true);
        column->addWidget(label);
    }
    column->addWidget(button, 0, Qt::AlignLeft);
    const int width = 456;
    resize(width, std::max(137, column->totalHeightForWidth(width)));
}

void OvFeedback::openDumpDir()
{
    if (settings)
        QDesktopServices::openUrl(QUrl::fromLocalFile(settings->getDefaultMsgLogPath()));
}
