#include "programs/OvRecordBinding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace OvRecordBinding {

namespace {

const QLatin1String runtimePrefix("runtime_");

// Asked for every key a record reads: the first letter decides for nearly
// all of them before the prefix is compared.
bool isRuntimeKey(const QString &key)
{
    return key.size() > runtimePrefix.size() && key.at(0) == QLatin1Char('r') && key.startsWith(runtimePrefix);
}

// The keys a reader asks for are literals and those of a pack read from
// text are its own copies: equal keys are compared as code units in line,
// and a key that shares the literal's data needs no comparison at all.
bool sameKey(const QString &entryKey, const QString &key)
{
    const int size = key.size();
    if (entryKey.size() != size)
        return false;
    const QChar *a = entryKey.constData();
    const QChar *b = key.constData();
    return a == b || std::memcmp(a, b, size_t(size) * sizeof(QChar)) == 0;
}

// Whether five characters spell "false" in any case, as QVariant finds
// them: it lowers the text first, and no character beyond ASCII lowers to
// one of these letters.
bool spellsFalse(const QString &text)
{
    static constexpr char lower[] = "false";
    const QChar *chars = text.constData();
    for (int i = 0; i < 5; ++i) {
        // Setting the 0x20 bit lowers a capital; no other character turns
        // into one of these letters so.
        if ((chars[i].unicode() | 0x20) != ushort(lower[i]))
            return false;
    }
    return true;
}

} // namespace

QVariant storedValue(const OvDataPack &pack, const QString &key)
{
    if (isRuntimeKey(key)) {
        const QVariant runtime = pack.runtimeValue(key);
        if (runtime.isValid())
            return runtime;
    }
    return pack.value(key);
}

PackReader::PackReader(const OvDataPack &pack)
    : m_pack(pack), m_served(pack.isBound()), m_walkable(!pack.values().hasShadowedEntries()),
      m_entries(pack.values().begin()), m_count(pack.values().size())
{
}

const QVariant *PackReader::find(const QString &key)
{
    if (m_served) {
        m_servedValue = storedValue(m_pack, key);
        return &m_servedValue;
    }
    if (isRuntimeKey(key)) {
        const QVariant *runtime = m_pack.runtimeValues().find(key);
        if (runtime && runtime->isValid())
            return runtime;
    }
    return findValue(key);
}

const QVariant *PackReader::findValue(const QString &key)
{
    if (!m_walkable)
        return m_pack.values().find(key);
    // A few entries ahead: the readers' orders differ from the writers' by
    // a key or two here and there.
    constexpr int lookAhead = 3;
    const int last = std::min(m_count, m_next + lookAhead);
    for (int at = m_next; at < last; ++at) {
        if (sameKey(m_entries[at].key, key)) {
            m_next = at + 1;
            return &m_entries[at].value;
        }
    }
    const int at = m_pack.values().positionOf(key);
    if (at < 0)
        return nullptr;
    m_next = at + 1;
    return &m_entries[at].value;
}

QString PackReader::text(const QString &key)
{
    if (m_served)
        return m_pack.valueText(key);
    const QVariant *value = findValue(key);
    return value ? value->toString() : QString();
}

// QVariant takes a switch's text as false when it is empty, "0" or "false"
// in any case, and as true otherwise.
// A record holds some twenty switches, read for every file of a program
// that opens: the length decides before any comparison is made.
bool fromText(const QString &text, bool &value)
{
    const int size = text.size();
    if (size == 1)
        value = text.at(0) != QLatin1Char('0');
    else
        value = !(size == 0 || (size == 5 && spellsFalse(text)));
    return true;
}

namespace {

// Plain decimal text ("-12", "300"), what the writers store, read without
// the locale's number parser; anything else (spaces, other forms, more
// digits than can be added up safely) is left to toLongLong.
bool plainDecimal(const QString &text, qint64 &value)
{
    const QChar *chars = text.constData();
    const int size = text.size();
    int at = 0;
    const bool negative = size > 0 && chars[0] == QLatin1Char('-');
    if (negative || (size > 0 && chars[0] == QLatin1Char('+')))
        at = 1;
    if (at >= size || size - at > 18)
        return false;
    qint64 read = 0;
    for (; at < size; ++at) {
        const ushort digit = chars[at].unicode();
        if (digit < '0' || digit > '9')
            return false;
        read = read * 10 + (digit - '0');
    }
    value = negative ? -read : read;
    return true;
}

} // namespace

// QVariant reads every whole number from text as a 64-bit one and cuts it
// to the field's size.
bool fromText(const QString &text, int &value)
{
    qint64 read = 0;
    if (!fromText(text, read))
        return false;
    value = int(read);
    return true;
}

bool fromText(const QString &text, qint64 &value)
{
    if (plainDecimal(text, value))
        return true;
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok;
}

namespace {

constexpr int maxExactDigits = 15;
constexpr double exactPowersOfTen[maxExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Plain decimal text with a fraction or without ("0.5", "-12", "100"),
// what the writers store, read without the locale's parser: correctly
// rounded, as QString::toDouble reads it. Anything else (an exponent,
// spaces, "inf", a long text) is left to toDouble.
bool plainFraction(const QString &text, double &value)
{
    constexpr int longest = 32;
    const int size = text.size();
    if (size == 0 || size > longest)
        return false;
    char chars[longest];
    bool digitsBefore = false;
    int dot = -1;
    quint64 digits = 0;
    int digitCount = 0;
    for (int i = 0; i < size; ++i) {
        const ushort c = text.at(i).unicode();
        if (c >= '0' && c <= '9') {
            digitsBefore = digitsBefore || dot < 0;
            digits = digits * 10 + (c - '0');
            ++digitCount;
        } else if (c == '.' && dot < 0 && digitsBefore) {
            dot = i;
        } else if (!(c == '-' && i == 0)) {
            return false;
        }
        chars[i] = char(c);
    }
    if (!digitsBefore || dot == size - 1)
        return false;
    // Up to fifteen digits the digits and the power of ten are both exact
    // doubles, and one division rounds their quotient correctly: the
    // parser's answer, without the parser.
    if (digitCount <= maxExactDigits) {
        const int decimals = dot < 0 ? 0 : size - 1 - dot;
        const double read = double(digits) / exactPowersOfTen[decimals];
        value = chars[0] == '-' ? -read : read;
        return true;
    }
    const auto read = std::from_chars(chars, chars + size, value, std::chars_format::fixed);
    return read.ec == std::errc() && read.ptr == chars + size;
}

} // namespace

// A float's text that overflows a float is no float. A float is read as a
// double and cut to a float, as QString::toFloat does.
bool fromText(const QString &text, float &value)
{
    double read = 0;
    if (plainFraction(text, read)) {
        const double size = std::fabs(read);
        // Out of a float's normal range the parser's own checks decide.
        if (read == 0 || (size >= double(std::numeric_limits<float>::min())
                          && size <= double(std::numeric_limits<float>::max()))) {
            value = float(read);
            return true;
        }
    }
    bool ok = false;
    value = text.toFloat(&ok);
    return ok;
}

bool fromText(const QString &text, double &value)
{
    if (plainFraction(text, value))
        return true;
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

void writeValue(OvDataPack &pack, const QString &key, const QVariant &value)
{
    if (isRuntimeKey(key))
        pack.setRuntimeValue(key, value);
    else
        pack.setValue(key, value);
}

} // namespace OvRecordBinding
