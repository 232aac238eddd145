#include "smalldialogs/OvFeedback.h"

#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvProductInfo.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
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
    // The path is there to be copied: the folder may not open on this system.
    auto *pathTitle = new QLabel(tr("日志文件夹："), this);
    pathTitle->setObjectName(QStringLiteral("labelLogPathTitle"));
    pathTitle->setStyleSheet(white);
    pathField = new QLineEdit(settings ? settings->getDefaultMsgLogPath() : QString(), this);
    pathField->setObjectName(QStringLiteral("editLogPath"));
    pathField->setReadOnly(true);
    pathField->setCursorPosition(0);
    // The OK button keeps the keyboard when the dialog opens.
    pathField->setFocusPolicy(Qt::ClickFocus);
    button = new QPushButton(tr("日志文件目录"), this);
    button->setObjectName(QStringLiteral("pushButton"));
    button->setStyleSheet(white + QStringLiteral("padding:4px 12px;"));
    connect(button, &QPushButton::clicked, this, &OvFeedback::openDumpDir);
    problemLabel = new QLabel(this);
    problemLabel->setObjectName(QStringLiteral("labelOpenProblem"));
    problemLabel->setStyleSheet(QStringLiteral("color:#ffd24e;"));
    problemLabel->hide();

    // Sentences wrap, so the longer English texts show whole.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 6);
    column->setSpacing(6);
    for (QLabel *label : {intro, mail, dumps}) {
        label->setWordWrap(true);
        column->addWidget(label);
    }
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(pathTitle);
    pathRow->addWidget(pathField, 1);
    column->addLayout(pathRow);
    column->addWidget(button, 0, Qt::AlignLeft);
    problemLabel->setWordWrap(true);
    column->addWidget(problemLabel);
    const int width = 456;
    // Measured in the fonts the style sheets give.
    for (QWidget *child : findChildren<QWidget *>())
        child->ensurePolished();
    resize(width, std::max(137, column->totalHeightForWidth(width)));
}

void OvFeedback::showEvent(QShowEvent *event)
{
    OvDialogContentBase::showEvent(event);
    fitHeight();
}

void OvFeedback::fitHeight()
{
    const int needed = layout()->totalHeightForWidth(width());
    if (needed <= height())
        return;
    const int grow = needed - height();
    setMinimumHeight(needed);
    QWidget *top = window();
    if (top != this)
        top->resize(top->width(), top->height() + grow);
    else
        resize(width(), needed);
}

void OvFeedback::openDumpDir()
{
    if (!settings)
        return;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(settings->getDefaultMsgLogPath()))) {
        problemLabel->setText(tr("无法打开日志文件夹，请按上面的路径自行查看。"));
        problemLabel->show();
        fitHeight();
        return;
    }
    checkFolderProgram();
}

void OvFeedback::checkFolderProgram()
{
    // The desktop starts its opener and answers at once, whether or not a
    // program for folders exists; the desktop's own registry tells. The
    // query may outlive the dialog, so it is not its child.
    auto *query = new QProcess;
    const QPointer<OvFeedback> self(this);
    auto tell = [self, query](bool found) {
        query->deleteLater();
        if (!self || found)
            return;
        self->problemLabel->setText(tr("系统中没有打开文件夹的程序（文件管理器），请按上面的路径自行查看日志文件。"));
        self->problemLabel->show();
        self->fitHeight();
    };
    connect(query, &QProcess::errorOccurred, query, [tell](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            tell(false);
    });
    connect(query, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), query,
            [tell, query](int code, QProcess::ExitStatus status) {
                tell(status == QProcess::NormalExit && code == 0 && !query->readAllStandardOutput().trimmed().isEmpty());
            });
    query->start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("inode/directory")});
}
