#include "control/external/OvDmxSpinBox.h"

OvDmxSpinBox::OvDmxSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    setRange(0, 512);
    setSingleStep(1);
    setKeyboardTracking(false);
    setPrefix(QString());
}

QString OvDmxSpinBox::textFromValue(int value) const
{
    return value == 0 ? QString() : QString::number(value);
}

int OvDmxSpinBox::valueFromText(const QString &text) const
{
    return text.trimmed().isEmpty() ? 0 : QSpinBox::valueFromText(text);
}

QValidator::State OvDmxSpinBox::validate(QString &text, int &pos) const
{
    if (text.trimmed().isEmpty())
        return QValidator::Acceptable;
    return QSpinBox::validate(text, pos);
}
