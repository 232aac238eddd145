#include "ui/OvDebugInfoWidget.h"

#include <QFrame>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

OvDebugInfoWidget::OvDebugInfoWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvDebugInfoWidget"));
    setFixedWidth(boxWidth);
    resize(boxWidth, 700);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(frame);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    label_name = new QLabel(frame);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setFixedHeight(30);
    label_name->setStyleSheet(QStringLiteral("background-color: rgb(221, 221, 221);\ncolor: rgb(75, 75, 75);"));
    column->addWidget(label_name);
    textEdit = new QTextEdit(frame);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setReadOnly(true);
    textEdit->setStyleSheet(QStringLiteral("background-color:white;font-family:\"Fixedsys\";color:black;"));
    column->addWidget(textEdit);
}

void OvDebugInfoWidget::setCaption(const QString &title, const QString &toolTip)
{
    label_name->setText(title);
    label_name->setToolTip(toolTip);
}

void OvDebugInfoWidget::setText(const QString &text)
{
    textEdit->setPlainText(text);
}

QString OvDebugInfoWidget::caption() const
{
    return label_name->text();
}

QString OvDebugInfoWidget::text() const
{
    return textEdit->toPlainText();
}
