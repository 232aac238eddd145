#include "programs/OvRecordBinding.h"

namespace OvRecordBinding {

namespace {

bool isRuntimeKey(const QString &key)
{
    return key.startsWith(QLatin1String("runtime_"));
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
    return m_pack.findStored(key);
}

// QVariant takes a switch's text as false when it is empty, "0" or "false"
// in any case, and as true otherwise.
bool fromText(const QString &text, bool &value)
{
    value = !(text.isEmpty() || text == QLatin1String("0") || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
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

// A float's text that overflows a float is no float.
bool fromText(const QString &text, float &value)
{
    bool ok = false;
    value = text.toFloat(&ok);
    return ok;
}

bool fromText(const QString &text, double &value)
{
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
