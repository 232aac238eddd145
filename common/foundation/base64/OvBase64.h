#pragma once
// Base64 (standard alphabet, padded, no line breaks) between bytes and text,
// written straight into the text's characters and read straight from them:
// large streams are coded without the 8-bit copies and conversions that
// QByteArray::toBase64 and fromBase64 take, and a record can be encoded from
// pieces (a header and a payload) without joining them first.
#include <QByteArray>
#include <QString>

class OvBase64
{
public:
    class Encoder
    {
    public:
        // The encoder's text is sized for `totalBytes` up front.
        explicit Encoder(qint64 totalBytes);
        void append(const char *bytes, qint64 size);
        // The text of everything appended, padded.
        QString finish();

    private:
        QString m_text;
        QChar *m_out = nullptr;
        unsigned char m_carry[2] = {0, 0};
        int m_carried = 0;
    };

    static QString encode(const QByteArray &bytes);
    // Strict: only the alphabet, with '=' padding at the very end; false (and
    // `bytes` untouched) for anything else.
    static bool decodeStrict(const QString &text, QByteArray *bytes);
    // As Qt reads Base64: characters outside the alphabet are skipped.
    static QByteArray decode(const QString &text);

    // The same coding as 8-bit text, for the stream links' envelopes: the
    // text of `bytes` appended to `text` (QByteArray::toBase64's).
    static void appendEncoded(const char *bytes, qint64 size, QByteArray *text);
    // Strict and padded: four characters of the alphabet per quad, '='
    // only in the last two places; false (and `bytes` untouched) for any
    // other text, which QByteArray::fromBase64Encoding may still read.
    static bool decodeStrictPadded(const char *text, qint64 size, QByteArray *bytes);
};
