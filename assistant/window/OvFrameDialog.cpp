#include "window/OvFrameDialog.h"

#include "window/OvAssistantStyle.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kTitleHeight = 28;
constexpr int kButtonRow = 55;
} // namespace

OvFrameDialog::OvFrameDialog(QWidget *parent, const QString &title, bool withCancel)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("OvFrameDialog"));
    setWindowTitle(title);
    setStyleSheet(OvAssistantStyle::styleSheet() + QStringLiteral("QDialog{border:1px solid #7d8ca9;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    auto *head = new QHBoxLayout;
    auto *caption = new QLabel(title, this);
    caption->setFixedHeight(kTitleHeight);
    head->addSpacing(10);
    head->addWidget(caption, 1);
    auto *close = new QPushButton(QStringLiteral("×"), this);
    close->setFixedSize(28, 22);
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    head->addWidget(close);
    layout->addLayout(head);
    holder = new QWidget(this);
    holderLayout = new QVBoxLayout(holder);
    layout->addWidget(holder, 1);
    auto *buttons = new QWidget(this);
    buttons->setFixedHeight(kButtonRow);
    auto *row = new QHBoxLayout(buttons);
    row->setSpacing(10);
    row->addStretch();
    auto *ok = new QPushButton(QCoreApplication::translate("OvAssistantDialog", "确定"), buttons);
    ok->setObjectName(QStringLiteral("_major_"));
    ok->setFixedSize(64, 22);
    row->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, [this] {
        answer = kOk;
        accept();
    });
    if (withCancel) {
        auto *cancel = new QPushButton(QCoreApplication::translate("OvAssistantDialog", "取消"), buttons);
        cancel->setObjectName(QStringLiteral("cancel"));
        cancel->setFixedSize(64, 22);
        row->addWidget(cancel);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
    row->addSpacing(20);
    layout->addWidget(buttons);
}

void OvFrameDialog::setBody(QWidget *content)
{
    body = content;
    body->setParent(holder);
    holderLayout->addWidget(body);
    resizeToBody();
}

void OvFrameDialog::setMargin(int left, int top, int right, int bottom)
{
    margins[0] = left;
    margins[1] = top;
    margins[2] = right;
    margins[3] = bottom;
    resizeToBody();
}

void OvFrameDialog::resizeToBody()
{
    holderLayout->setContentsMargins(margins[0], margins[1], margins[2], margins[3]);
    if (!body)
        return;
    const QSize size = body->size();
    setFixedSize(margins[0] + size.width() + margins[2] + 4,
                 margins[1] + size.height() + margins[3] + kTitleHeight + kButtonRow + 4);
}

int OvFrameDialog::exec()
{
    answer = kCancel;
    QDialog::exec();
    return answer;
}

void OvFrameDialog::mousePressEvent(QMouseEvent *event)
{
    dragging = event->button() == Qt::LeftButton && event->pos().y() < kTitleHeight + 10;
    grab = event->globalPos() - pos();
}

void OvFrameDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - grab);
}
