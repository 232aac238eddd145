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
    // The number types are read in place, straight from the variant's
    // record (a number never shares its storage): a value is written per
    // parameter per change, and QVariant's accessors and conversions cost
    // more than the writing.
    const QVariant::Private &held = value.data_ptr();
    switch (held.is_shared ? int(QMetaType::UnknownType) : int(held.type)) {
    case QMetaType::Bool:
        held.data.b ? takeAscii("true", 4) : takeAscii("false", 5);
        return;
    case QMetaType::Float:
        if (takeShortDecimal(held.data.f))
            return;
        written = std::to_chars(digits, digits + sizeof digits, held.data.f);
        break;
    case QMetaType::Double:
        written = std::to_chars(digits, digits + sizeof digits, held.data.d);
        break;
    case QMetaType::Int:
        written = std::to_chars(digits, digits + sizeof digits, held.data.i);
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

// Half the distance from a positive normal float to its neighbour above:
// 2 to the power of its exponent less 24. The neighbour below is as far,
// but half as far for a power of two.
struct HalfStep
{
    explicit HalfStep(float magnitude)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &magnitude, sizeof bits);
        const uint64_t exponent = (bits >> 23) & 0xff;
        const uint64_t half = (exponent - 127 - 24 + 1023) << 52;
        std::memcpy(&up, &half, sizeof up);
        powerOfTwo = (bits & 0x7fffff) == 0;
    }
    double up = 0;
    bool powerOfTwo = false;
};

// The whole number nearest the magnitude times the scale (halves to even,
// as to_chars rounds), and whether it reads back as the float over that
// scale. The product is exact (24 by 20 bits), and so is its distance from
// the whole number: the decimal reads back as the float when that distance
// lies inside the float's half step (scaled), never when outside it; only
// a decimal exactly on the edge is read back by dividing, as a parser
// would. Written without branches on the value's digits, which no
// predictor guesses.
inline bool readsBack(float magnitude, const HalfStep &step, double scale, uint64_t *whole)
{
    // Below 2 to the 34th: whole numbers and halves are exact, and a signed
    // conversion needs no test of the top bit.
    const double exact = double(magnitude) * scale;
    int64_t nearest = int64_t(exact + 0.5);
    double decimal = double(nearest);
    if (decimal - exact == 0.5 && (nearest & 1))
        decimal = double(--nearest);  // a half, to the even neighbour
    *whole = uint64_t(nearest);
    const double distance = std::fabs(decimal - exact);
    const double limit = (step.powerOfTwo && decimal < exact ? step.up / 2 : step.up) * scale;
    if (distance != limit)
        return distance < limit;
    return float(decimal / scale) == magnitude;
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
    const HalfStep step(magnitude);
    uint64_t whole = 0;
    if (readsBack(magnitude, step, 100, &whole)) {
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
        if (readsBack(magnitude, step, scales[i], &whole)) {
            takeFixed(value < 0, whole, 3 + i);
            return true;
        }
    return false;
}

// The whole number with its last `decimals` digits after the point (a "0"
// before the point of a fraction), written in place from its last digit
// back once its length is known.
void OvCoreParamText::takeFixed(bool negative, uint64_t whole, int decimals)
{
    static constexpr uint64_t tens[] = {10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull,
                                        10000000ull, 100000000ull, 1000000000ull, 10000000000ull,
                                        100000000000ull, 1000000000000ull};
    int digits = 1;
    while (digits <= int(std::size(tens)) && whole >= tens[digits - 1])
        ++digits;
    if (digits < decimals + 1)
        digits = decimals + 1;
    wchar_t *at = m_short + int(negative) + digits + (decimals > 0 ? 1 : 0);
    *at = 0;
    for (int written = 1; written <= digits; ++written) {
        *--at = wchar_t(L'0' + whole % 10);
        whole /= 10;
        if (written == decimals)
            *--at = L'.';
    }
    if (negative)
        *--at = L'-';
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
