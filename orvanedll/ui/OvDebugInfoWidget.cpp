#include "ui/OvDebugInfoWidget.h"

#include <QFrame>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QVBoxLayout *tightColumn(QWidget *owner, const char *name)
{
    auto *column = new QVBoxLayout(owner);
    column->setObjectName(QLatin1String(name));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

QFont fixedFace()
{
    QFont face(QStringLiteral("Fixedsys"));
    // Where no such face exists the font matcher takes a monospace one.
    face.setStyleHint(QFont::TypeWriter);
    face.setFixedPitch(true);
    return face;
}

} // namespace

OvDebugInfoWidget::OvDebugInfoWidget(QWidget *parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvDebugInfoWidget"));
    resize(boxWidth, boxHeight);
    setFixedWidth(boxWidth);
    QVBoxLayout *outer = tightColumn(this, "verticalLayout");
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(frame);
    QVBoxLayout *column = tightColumn(frame, "verticalLayout_2");
    label_name = new QLabel(tr("文件名"), frame);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setFixedHeight(30);
    label_name->setIndent(5);
    label_name->setStyleSheet(QStringLiteral("background-color: rgb(221, 221, 221);\ncolor: rgb(75, 75, 75);"));
    column->addWidget(label_name);
    textEdit = new QTextEdit(frame);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setReadOnly(true);
    textEdit->setLineWrapMode(QTextEdit::NoWrap);
    textEdit->setAcceptDrops(false);
    textEdit->setStyleSheet(QStringLiteral("background:rgb(255, 255, 255)"));
    textEdit->setFont(fixedFace());
    QPalette ink = textEdit->palette();
    ink.setColor(QPalette::Text, QColor(0, 0, 0, 255));
    textEdit->setPalette(ink);
    column->addWidget(textEdit);
}

void OvDebugInfoWidget::setTitle(const QString &title, const QString &toolTip)
{
    label_name->setText(title);
    label_name->setToolTip(toolTip);
}

void OvDebugInfoWidget::setText(const QString &text)
{
    textEdit->setText(text);
}

QString OvDebugInfoWidget::title() const
{
    return label_name->text();
}

QString OvDebugInfoWidget::text() const
{
    return textEdit->toPlainText();
}
