#include "stage/OvCoreParamText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

OvCoreParamText::OvCoreParamText(const QString &text)
{
    take(text);
}

OvCoreParamText::OvCoreParamText(const QVariant &value)
{
    char digits[40];
    std::to_chars_result written{digits, std::errc()};
    // The number types are read in place: a value is written per parameter
    // per change, and QVariant's conversions cost more than the writing.
    const void *held = value.constData();
    switch (value.userType()) {
    case QMetaType::Bool:
        *static_cast<const bool *>(held) ? takeAscii("true", 4) : takeAscii("false", 5);
        return;
    case QMetaType::Float:
        if (takeShortDecimal(*static_cast<const float *>(held)))
            return;
        written = std::to_chars(digits, digits + sizeof digits, *static_cast<const float *>(held));
        break;
    case QMetaType::Double:
        written = std::to_chars(digits, digits + sizeof digits, *static_cast<const double *>(held));
        break;
    case QMetaType::Int:
        written = std::to_chars(digits, digits + sizeof digits, *static_cast<const int *>(held));
        break;
    case QMetaType::LongLong:
        written = std::to_chars(digits, digits + sizeof digits, value.toLongLong());
        break;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        written = std::to_chars(digits, digits + sizeof digits, value.toULongLong());
        break;
    default:
        take(value.toString());
        return;
    }
    if (written.ec != std::errc())
        take(value.toString());
    else
        takeAscii(digits, int(written.ptr - digits));
}

namespace {

// The whole number nearest the magnitude times the scale (halves to even,
// as to_chars rounds), and whether it reads back as the float over that
// scale. The product is exact (24 by 20 bits).
bool readsBack(float magnitude, double scale, uint64_t *whole)
{
    const double exact = double(magnitude) * scale;
    uint64_t nearest = uint64_t(exact);
    const double fraction = exact - double(nearest);
    if (fraction > 0.5 || (fraction == 0.5 && (nearest & 1)))
        ++nearest;
    *whole = nearest;
    return float(double(nearest) / scale) == magnitude;
}

} // namespace

// Most values are fractions of a few decimals or whole numbers of a few
// digits (a slider's step over 100 or 255, a period in milliseconds): the
// fewest decimals that read back as the float are found by scaling, at a
// fraction of to_chars' cost. Between 0.001 and 10000 the fixed form is
// never longer than the exponent form. Two decimals come first: below
// 10000 a float's half step times 100 stays under a half, so when fewer
// decimals read back, the two-decimal number is theirs with zeros after
// it, and when two do not, fewer do not either. For every float of that
// range the text is to_chars' own (each was compared once). False for the
// rest (to_chars writes them).
bool OvCoreParamText::takeShortDecimal(float value)
{
    const float magnitude = std::fabs(value);
    if (!(magnitude >= 0.001f && magnitude < 10000.0f))
        return false;
    uint64_t whole = 0;
    if (readsBack(magnitude, 100, &whole)) {
        int decimals = 2;
        while (decimals > 0 && whole % 10 == 0) {
            whole /= 10;
            --decimals;
        }
        takeFixed(value < 0, whole, decimals);
        return true;
    }
    static constexpr double scales[] = {1000, 10000, 100000, 1000000};
    for (int i = 0; i < int(std::size(scales)); ++i)
        if (readsBack(magnitude, scales[i], &whole)) {
            takeFixed(value < 0, whole, 3 + i);
            return true;
        }
    return false;
}

// The whole number with its last `decimals` digits after the point,
// written from its last digit back (a "0" before the point of a fraction).
void OvCoreParamText::takeFixed(bool negative, uint64_t whole, int decimals)
{
    wchar_t written[24];
    wchar_t *at = written + std::size(written);
    int digits = 0;
    do {
        *--at = wchar_t(L'0' + whole % 10);
        whole /= 10;
        if (++digits == decimals)
            *--at = L'.';
    } while (whole != 0 || digits <= decimals);
    if (negative)
        *--at = L'-';
    const size_t length = size_t(written + std::size(written) - at);
    std::memcpy(m_short, at, length * sizeof(wchar_t));
    m_short[length] = 0;
}

QString OvCoreParamText::toString() const
{
    return QString::fromWCharArray(text());
}

void OvCoreParamText::take(const QString &text)
{
    const QChar *from = text.constData();
    for (int i = 0; i < text.size(); ++i) {
        // A long text, or one beyond the 16-bit plane, is converted whole.
        if (i + 1 >= shortLength || from[i].isSurrogate()) {
            m_long = text.toStdWString();
            return;
        }
        m_short[i] = wchar_t(from[i].unicode());
    }
    m_short[text.size()] = 0;
}

void OvCoreParamText::takeAscii(const char *text, int length)
{
    for (int i = 0; i < length; ++i)
        m_short[i] = wchar_t(text[i]);
    m_short[length] = 0;
}
