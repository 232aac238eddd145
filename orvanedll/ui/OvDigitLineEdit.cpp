#include "ui/OvDigitLineEdit.h"

#include <QIntValidator>

OvDigitLineEdit::OvDigitLineEdit(QWidget* parent) : QLineEdit(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvDigitLineEdit"));
    // The validator keeps wide bounds whatever the range: the range check is
    // ours, so a value being typed towards the range is not refused early.
    setValidator(new QIntValidator(-100000, 100000, this));
    connect(this, &QLineEdit::textEdited, this, &OvDigitLineEdit::onTextChanaged);
}

void OvDigitLineEdit::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

// Only user edits come here; text set by the program is taken as it comes.
void OvDigitLineEdit::onTextChanaged(const QString& text)
{
    const qint64 value = text.toLongLong();
    if (value > m_maximum || value < m_minimum)
        setText(QString::number(m_lastAccepted));
    else
        m_lastAccepted = value;
}

void OvDigitLineEdit::showEvent(QShowEvent* event)
{
    m_lastAccepted = text().toLongLong();
    QLineEdit::showEvent(event);
}
