#include "stage/OvCoreParamText.h"

#include <charconv>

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
