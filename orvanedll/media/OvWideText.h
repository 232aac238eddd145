#pragma once
// A text as the player core's wide strings take it, for the length of one
// call. A short text (names, tags, most paths) is converted into a buffer
// on the stack instead of a wide string made and freed for each call: a
// program that opens hands some of them to the core for every file. A wide
// character holds a whole code point, so the text never grows.
#include <QString>

#include <string>

class OvWideText
{
public:
    explicit OvWideText(const QString &text)
    {
        if (text.size() < shortText) {
            m_short[text.toWCharArray(m_short)] = L'\0';
            m_text = m_short;
            return;
        }
        m_long = text.toStdWString();
        m_text = m_long.c_str();
    }
    OvWideText(const OvWideText &) = delete;
    OvWideText &operator=(const OvWideText &) = delete;

    const wchar_t *c_str() const { return m_text; }

private:
    static constexpr int shortText = 256;
    wchar_t m_short[shortText];
    std::wstring m_long;
    const wchar_t *m_text = nullptr;
};
