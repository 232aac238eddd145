#include "ui/propertypanels/OvDurationEdit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QRegularExpression>

OvDurationEdit::OvDurationEdit(QWidget *parent) : QAbstractSpinBox(parent)
{
    lineEdit()->setText(textOf(0));
    connect(this, &QAbstractSpinBox::editingFinished, this, &OvDurationEdit::commitText);
}

QString OvDurationEdit::textOf(qint64 milliseconds)
{
    const qint64 ms = qMax<qint64>(0, milliseconds);
    return QStringLiteral("%1:%2:%3:%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

qint64 OvDurationEdit::parse(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,6}):([0-5]\\d):([0-5]\\d)[:.](\\d{1,3})\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return -1;
    const QString fraction = match.captured(4).leftJustified(3, QLatin1Char('0'));
    return match.captured(1).toLongLong() * 3600000 + match.captured(2).toLongLong() * 60000 +
           match.captured(3).toLongLong() * 1000 + fraction.toLongLong();
}

void OvDurationEdit::setRange(qint64 minimum, qint64 maximum)
{
    m_minimum = qMax<qint64>(0, minimum);
    m_maximum = qMax(m_minimum, maximum);
    setMilliseconds(m_value);
}

void OvDurationEdit::setMilliseconds(qint64 value)
{
    const qint64 clamped = qBound(m_minimum, value, m_maximum);
    const bool changed = clamped != m_value;
    m_value = clamped;
    lineEdit()->setText(textOf(m_value));
    if (changed)
        emit valueChanged(m_value);
}

void OvDurationEdit::stepBy(int steps)
{
    setMilliseconds(m_value + qint64(steps) * 1000);
}

QAbstractSpinBox::StepEnabled OvDurationEdit::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (m_value > m_minimum)
        enabled |= StepDownEnabled;
    if (m_value < m_maximum)
        enabled |= StepUpEnabled;
    return enabled;
}

// Digits and separators may be typed freely; only a complete text counts.
QValidator::State OvDurationEdit::validate(QString &input, int &) const
{
    static const QRegularExpression partial(QStringLiteral("^[\\d:.\\s]*$"));
    if (!partial.match(input).hasMatch())
        return QValidator::Invalid;
    const qint64 value = parse(input);
    if (value < 0)
        return QValidator::Intermediate;
    return value <= m_maximum ? QValidator::Acceptable : QValidator::Intermediate;
}

// A text that does not read as a duration goes back to the value.
void OvDurationEdit::fixup(QString &input) const
{
    const qint64 value = parse(input);
    input = textOf(value < 0 ? m_value : qBound(m_minimum, value, m_maximum));
}

void OvDurationEdit::commitText()
{
    const qint64 value = parse(lineEdit()->text());
    setMilliseconds(value < 0 ? m_value : value);
}

QSize OvDurationEdit::sizeHint() const
{
    ensurePolished();
    const int text = fontMetrics().horizontalAdvance(textOf(qMax(m_value, qMin(m_maximum, Q_INT64_C(86399999)))));
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QSize contents(text + 8, QAbstractSpinBox::sizeHint().height());
    QSize hint = style()->sizeFromContents(QStyle::CT_SpinBox, &option, contents, this);
    hint.setHeight(QAbstractSpinBox::sizeHint().height());
    return hint;
}
