#pragma once
// XML documents from outside, made safe for QXmlStreamReader before it sees
// them. The reader checks an element's attribute names for repeats pair by
// pair (50,000 attributes cost it 20 s), expands what a document type
// declaration defines, and picks an encoding from the document's own
// declaration. Here the document is bounded in size, decoded to text with the
// same rules Qt follows (byte-order mark, UTF-16 by its first character,
// else the declared encoding, else UTF-8), and scanned once: no document type
// declaration, at most MaxAttributes attributes on one element, and few
// elements with many. The reader is then given the text, so it parses
// exactly what was scanned.
#include <QByteArray>
#include <QString>
#include <QStringView>

class OvBoundedXml
{
public:
    static constexpr qint64 MaxDocumentBytes = qint64(64) << 20;
    static constexpr int MaxAttributes = 1024;
    // Elements with more attributes than this cost their square; together
    // they may cost at most MaxWidePairs.
    static constexpr int WideElementAttributes = 64;
    static constexpr qint64 MaxWidePairs = qint64(16) << 20;

    // Turns the bytes of a document into the text to hand to
    // QXmlStreamReader(const QString &); false, with a reason, when the
    // document is too large, cannot be decoded or breaks a limit.
    static bool prepare(const QByteArray &bytes, QString &text, QString *error = nullptr);
    // Whether the document is UTF-8 by every rule the reader follows (a
    // UTF-8 byte-order mark or none, no other encoding declared): the reader
    // may then be given the bytes themselves, which it decodes to the same
    // text, instead of the text it would encode and decode once more.
    static bool isUtf8(const QByteArray &bytes);
    // The markup checks alone, on decoded text.
    static bool checkMarkup(QStringView text, QString *error = nullptr);
    // The cost of an element with this many attributes against MaxWidePairs.
    static qint64 widePairs(int attributes);

private:
    static bool decode(const QByteArray &bytes, QString &text, QString *error);
};
