#include "smalldialogs/OvPasswordWidget.h"

#include "style/OvStyleSheet.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

OvPasswordWidget::OvPasswordWidget(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("OvPasswordWidget"));
    resize(115, 22);
    setWindowTitle(QCoreApplication::translate("OvPasswordWidget", "OvPasswordWidget"));
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frm") + objectName());
    frame->setMinimumSize(0, 0);
    frame->setMaximumSize(16777215, 16777215);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto *inner = new QHBoxLayout(frame);
    inner->setObjectName(QStringLiteral("horizontalLayout_2"));
    inner->setSpacing(6);
    inner->setContentsMargins(0, 0, 0, 0);
    edit = new QLineEdit(frame);
    edit->setObjectName(QStringLiteral("edtPwd"));
    toggle = new QPushButton(frame);
    toggle->setObjectName(QStringLiteral("btnVisible"));
    toggle->setFixedSize(16, 16);
    toggle->setCheckable(true);
    inner->addWidget(edit);
    inner->addWidget(toggle);

    applyStyleSheet(styleSheetTable(), OvStyleSheet::WidgetCommon, this);
    toggle->setChecked(true);
    toggle->setEnabled(true);
    edit->setEchoMode(QLineEdit::Password);
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &typed) {
        const QString trimmed = typed.trimmed();
        if (trimmed != typed)
            edit->setText(trimmed);
    });
    connect(toggle, &QPushButton::toggled, this, [this](bool masked) {
        edit->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    });
}

QString OvPasswordWidget::text() const
{
    return edit->text().trimmed();
}

void OvPasswordWidget::setText(const QString &text)
{
    edit->setText(text.trimmed());
}
