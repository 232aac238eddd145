#include "stage/OvCoreParamText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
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

// Most values are fractions of a few decimals or whole numbers of a few
// digits (a slider's step over 100 or 255, a period in milliseconds): the
// fewest decimals that read back as the float are found by scaling, at a
// fraction of to_chars' cost. Between 0.001 and 10000 the fixed form is
// never longer than the exponent form, and for every float of that range
// the nearest whole number of the first scale that reads back gives
// to_chars' own text (each was compared once). False for the rest
// (to_chars writes them).
bool OvCoreParamText::takeShortDecimal(float value)
{
    const float magnitude = std::fabs(value);
    if (!(magnitude >= 0.001f && magnitude < 10000.0f))
        return false;
    static constexpr double scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    for (int decimals = 0; decimals < int(std::size(scales)); ++decimals) {
        // The product is exact (24 by 20 bits); rounded to the nearest whole
        // number, halves to even, as to_chars rounds.
        const double exact = double(magnitude) * scales[decimals];
        uint64_t whole = uint64_t(exact);
        const double fraction = exact - double(whole);
        if (fraction > 0.5 || (fraction == 0.5 && (whole & 1)))
            ++whole;
        if (float(double(whole) / scales[decimals]) == magnitude) {
            takeFixed(value < 0, whole, decimals);
            return true;
        }
    }
    return false;
}

// The whole number with its last `decimals` digits after the point.
void OvCoreParamText::takeFixed(bool negative, uint64_t whole, int decimals)
{
    char reversed[24];
    int count = 0;
    do {
        reversed[count++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    while (count <= decimals)
        reversed[count++] = '0';
    int at = 0;
    if (negative)
        m_short[at++] = L'-';
    for (int i = count - 1; i >= 0; --i) {
        m_short[at++] = wchar_t(reversed[i]);
        if (i == decimals && decimals > 0)
            m_short[at++] = L'.';
    }
    m_short[at] = 0;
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
