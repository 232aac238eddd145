#include "ui/OvDebugInfoWidget.h"

#include <QFontDatabase>
#include <QFontMetrics>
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

bool lettersTakeEqualRoom(const QFont &face)
{
    const QFontMetrics metrics(face);
    return metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('W'));
}

// Fixedsys where the machine has it, else the first monospaced face the
// machine offers. A family asked by name or by style hint alone lets
// fontconfig hand back a proportional face on machines with many fonts, and
// the platform's own fixed font is proportional on some platforms, so each
// candidate is judged by what it draws.
QFont fixedFace()
{
    QList<QFont> candidates{QFont(QStringLiteral("Fixedsys")), QFontDatabase::systemFont(QFontDatabase::FixedFont),
                            QFont(QStringLiteral("monospace"))};
    candidates.last().setStyleHint(QFont::TypeWriter);
    for (const QFont &face : qAsConst(candidates)) {
        if (lettersTakeEqualRoom(face))
            return face;
    }
    const QFontDatabase fonts;
    for (const QString &family : fonts.families()) {
        if (fonts.isFixedPitch(family) && lettersTakeEqualRoom(QFont(family)))
            return QFont(family);
    }
    return candidates.last();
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
