#include "window/OvRecordView.h"

#include <QTextEdit>
#include <QVBoxLayout>

OvRecordView::OvRecordView(const QString &text, QWidget *parent)
    : OvDialogContentBase(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvRecordView"));
    setWindowTitle(QStringLiteral("OvRecordView"));
    resize(kWidth, kHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(6, 6, 6, 6);
    edit = new QTextEdit(this);
    edit->setObjectName(QStringLiteral("textEdit"));
    // Pale text: black would vanish on the dialogs' dark background.
    edit->setStyleSheet(QStringLiteral("color: #c1d1f2;\nfont: 11pt \"Arial\";"));
    // A log is read, not edited; lines added later show when it opens again.
    edit->setReadOnly(true);
    edit->setLineWrapMode(QTextEdit::NoWrap);
    edit->setPlainText(text);
    layout->addWidget(edit);
}

OvRecordView::~OvRecordView() = default;
