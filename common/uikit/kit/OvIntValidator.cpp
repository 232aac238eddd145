#include "kit/OvIntValidator.h"

#include <algorithm>

namespace OvUILIB {

namespace {

// Digits of the widest bound: no value of the range has more.
int widestDigits(int bottom, int top)
{
    const qint64 widest = std::max(qAbs(qint64(bottom)), qAbs(qint64(top)));
    return int(QString::number(widest).size());
}

bool onlyDigits(const QStringRef &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

bool OvIntValidator::canReachRange(const QString &prefix, int bottom, int top)
{
    const bool negative = prefix.startsWith(QLatin1Char('-'));
    const QStringRef digits = prefix.midRef(negative ? 1 : 0);
    if (!onlyDigits(digits))
        return false;
    const int maxDigits = widestDigits(bottom, top);
    if (digits.size() > maxDigits)
        return false;
    const qint64 start = digits.toLongLong();
    // k more digits give the magnitudes start * 10^k .. start * 10^k + 10^k - 1.
    // A leading zero takes no more digits: "05" is no way to type 5.
    const int lastLength = digits.startsWith(QLatin1Char('0')) ? int(digits.size()) : maxDigits;
    qint64 power = 1;
    for (int k = 0; digits.size() + k <= lastLength; ++k, power *= 10) {
        qint64 low = start * power, high = start * power + power - 1;
        if (negative) {
            const qint64 flipped = -high;
            high = -low;
            low = flipped;
        }
        if (high >= bottom && low <= top)
            return true;
    }
    return false;
}

QValidator::State OvIntValidator::validate(QString &input, int &) const
{
    if (input.isEmpty() || input == QLatin1String("-"))
        return Intermediate;
    bool ok = false;
    const int value = input.toInt(&ok, 10);
    if (ok && value >= bottom() && value <= top())
        return Acceptable;
    return canReachRange(input, bottom(), top()) ? Intermediate : Invalid;
}

void OvIntValidator::fixup(QString &input) const
{
    bool ok = false;
    const qint64 value = input.toLongLong(&ok, 10);
    const qint64 repaired = ok ? std::clamp<qint64>(value, bottom(), top()) : bottom();
    input = QString::number(repaired, 10);
}

}
