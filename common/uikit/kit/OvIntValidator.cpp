#include "kit/OvIntValidator.h"

namespace OvUILIB {

QValidator::State OvIntValidator::validate(QString &input, int &) const
{
    if (input.isEmpty() || input == QLatin1String("-"))
        return Intermediate;
    bool ok = false;
    const int value = input.toInt(&ok, 10);
    return ok && value >= bottom() && value <= top() ? Acceptable : Invalid;
}

void OvIntValidator::fixup(QString &input) const
{
    input = QString::number(bottom(), 10);
}

}
