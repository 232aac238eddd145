#include "ui/OvDigitLineEdit.h"

#include <QIntValidator>

OvDigitLineEdit::OvDigitLineEdit(QWidget* parent) : QLineEdit(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvDigitLineEdit"));
    // The validator keeps wide bounds whatever the range: the range check is
    // ours, so a value being typed towards the range is not refused early.
    setValidator(new QIntValidator(-100000, 100000, this));
    // Every change, the program's too. A typed change may be told here
    // before or after its textEdited, so the text is read back, not taken
    // from the signal.
    connect(this, &QLineEdit::textChanged, this, [this] {
        m_textBefore = m_textNow;
        m_textNow = text();
    });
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
    if (value <= m_maximum && value >= m_minimum) {
        m_lastAccepted = value;
        return;
    }
    const qint64 before = (m_textNow == text ? m_textBefore : m_textNow).toLongLong();
    if (before <= m_maximum && before >= m_minimum)
        m_lastAccepted = before;
    setText(QString::number(m_lastAccepted));
}

void OvDigitLineEdit::showEvent(QShowEvent* event)
{
    m_lastAccepted = text().toLongLong();
    QLineEdit::showEvent(event);
}
