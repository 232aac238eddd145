#pragma once
// One effect parameter's name or value as the player core takes it: a
// UTF-16 text ending in a zero, held in the object itself for the short
// texts parameters have (no allocation on the way to the core). A value is
// written as the core reads it: "true" / "false" for a switch, whole
// numbers in decimal, a single- or double-precision number in the fewest
// digits that read back as the same number ("0.35", not the double of the
// float's "0.349999994039536"), anything else as QVariant writes it.
#include <QString>
#include <QVariant>

#include <cstdint>
#include <string>

class OvCoreParamText
{
public:
    explicit OvCoreParamText(const QString &text);
    explicit OvCoreParamText(const QVariant &value);
    OvCoreParamText(const OvCoreParamText &) = delete;
    OvCoreParamText &operator=(const OvCoreParamText &) = delete;

    const wchar_t *text() const { return m_long.empty() ? m_short : m_long.c_str(); }
    // The text back as a QString (what the value was written as).
    QString toString() const;

private:
    void take(const QString &text);
    void takeAscii(const char *text, int length);
    bool takeShortDecimal(float value);
    void takeFixed(bool negative, uint64_t whole, int decimals);

    static constexpr int shortLength = 48;
    // Written before it is read; left uninitialised, as it is made per value.
    wchar_t m_short[shortLength];
    std::wstring m_long;
};
