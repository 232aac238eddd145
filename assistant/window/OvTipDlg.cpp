#include "window/OvTipDlg.h"

#include "window/OvAssistantStyle.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

OvTipDlg::OvTipDlg(QWidget *parent, Icon icon, const QString &title, const QString &text, int buttons)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("OvTipDlg"));
    setWindowTitle(title);
    setStyleSheet(OvAssistantStyle::styleSheet() + QStringLiteral("QDialog{border:1px solid #7d8ca9;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 11);
    auto *head = new QHBoxLayout;
    auto *caption = new QLabel(title, this);
    caption->setObjectName(QStringLiteral("tipTitle"));
    caption->setFixedHeight(28);
    head->addSpacing(10);
    head->addWidget(caption, 1);
    auto *close = new QPushButton(QStringLiteral("×"), this);
    close->setObjectName(QStringLiteral("tipClose"));
    close->setFixedSize(28, 22);
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    head->addWidget(close);
    layout->addLayout(head);
    auto *body = new QHBoxLayout;
    auto *mark = new QLabel(this);
    mark->setFixedSize(40, 40);
    const char *const glyphs[] = {"?", "i", "!", "×"};
    mark->setText(QString::fromLatin1(glyphs[qBound(1, int(icon), 4) - 1]));
    mark->setAlignment(Qt::AlignCenter);
    mark->setStyleSheet(QStringLiteral("border:2px solid #c1d1f2;border-radius:20px;font-size:22px;"));
    message = new QLabel(text, this);
    message->setObjectName(QStringLiteral("tipText"));
    message->setWordWrap(true);
    body->setContentsMargins(20, 18, 20, 11);
    body->addWidget(mark);
    body->addSpacing(12);
    body->addWidget(message, 1);
    layout->addLayout(body);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addStretch();
    if (buttons & Ok)
        addButton(row, Ok, QCoreApplication::translate("OvAssistantDialog", "确定"));
    if (buttons & Yes)
        addButton(row, Yes, QCoreApplication::translate("OvAssistantDialog", "是"));
    if (buttons & No)
        addButton(row, No, QCoreApplication::translate("OvAssistantDialog", "否"));
    if (buttons & Cancel)
        addButton(row, Cancel, QCoreApplication::translate("OvAssistantDialog", "取消"));
    row->addSpacing(20);
    layout->addLayout(row);
    setMinimumWidth(320);
}

void OvTipDlg::addButton(QHBoxLayout *row, Button button, const QString &label)
{
    auto *push = new QPushButton(label, this);
    push->setObjectName(QStringLiteral("tipButton_%1").arg(int(button), 0, 16));
    push->setFixedSize((button == Yes || button == No) ? QSize(48, 22) : QSize(64, 22));
    push->setAutoDefault(false);
    connect(push, &QPushButton::clicked, this, [this, button] {
        pressed = button;
        if (button == Cancel)
            reject();
        else
            accept();
    });
    row->addWidget(push);
}

QString OvTipDlg::text() const
{
    return message->text();
}

int OvTipDlg::question(QWidget *parent, const QString &title, const QString &text, int buttons)
{
    OvTipDlg box(parent, Question, title, text, buttons);
    box.exec();
    return box.answer();
}

int OvTipDlg::warning(QWidget *parent, const QString &title, const QString &text, int buttons)
{
    OvTipDlg box(parent, Warning, title, text, buttons);
    box.exec();
    return box.answer();
}
