#include "window/OvRecordView.h"

OvRecordView::OvRecordView(const QString &text, QWidget *parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("OvRecordView"));
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setPlainText(text);
    resize(kWidth, kHeight);
}
