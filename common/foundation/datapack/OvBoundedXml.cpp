#include "datapack/OvBoundedXml.h"

#include <QRegularExpression>
#include <QTextCodec>

namespace {

bool failXml(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

bool startsWith(const QByteArray &bytes, std::initializer_list<unsigned char> prefix)
{
    if (bytes.size() < int(prefix.size()))
        return false;
    int i = 0;
    for (unsigned char c : prefix) {
        if (uchar(bytes.at(i++)) != c)
            return false;
    }
    return true;
}

// The encoding an 8-bit document declares in its XML declaration, if any.
QByteArray declaredEncoding(const QByteArray &bytes)
{
    if (!bytes.startsWith("<?xml"))
        return QByteArray();
    const int end = bytes.indexOf("?>");
    if (end < 0 || end > 1024)
        return QByteArray();
    static const QRegularExpression encoding(QStringLiteral("\\sencoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const QRegularExpressionMatch match = encoding.match(QString::fromLatin1(bytes.left(end)));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

QTextCodec *codecFor(const QByteArray &bytes, int *skip, QString *error)
{
    *skip = 0;
    if (startsWith(bytes, {0x00, 0x00, 0xFE, 0xFF}) || startsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})
        || startsWith(bytes, {0x00, 0x00, 0x00, '<'}) || startsWith(bytes, {'<', 0x00, 0x00, 0x00})) {
        failXml(error, QStringLiteral("UTF-32 documents are not read"));
        return nullptr;
    }
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF})) {
        *skip = 3;
        return QTextCodec::codecForName("UTF-8");
    }
    if (startsWith(bytes, {0xFE, 0xFF})) {
        *skip = 2;
        return QTextCodec::codecForName("UTF-16BE");
    }
    if (startsWith(bytes, {0xFF, 0xFE})) {
        *skip = 2;
        return QTextCodec::codecForName("UTF-16LE");
    }
    if (startsWith(bytes, {0x00, '<'}))
        return QTextCodec::codecForName("UTF-16BE");
    if (startsWith(bytes, {'<', 0x00}))
        return QTextCodec::codecForName("UTF-16LE");
    const QByteArray declared = declaredEncoding(bytes);
    if (declared.isEmpty())
        return QTextCodec::codecForName("UTF-8");
    QTextCodec *codec = QTextCodec::codecForName(declared);
    if (!codec)
        failXml(error, QStringLiteral("the document's encoding \"%1\" is not supported")
                           .arg(QString::fromLatin1(declared.left(64))));
    return codec;
}

int indexOf(QStringView text, QStringView what, int from)
{
    return int(text.indexOf(what, from));
}

} // namespace

bool OvBoundedXml::isUtf8(const QByteArray &bytes)
{
    int skip = 0;
    QTextCodec *codec = codecFor(bytes, &skip, nullptr);
    // A declaration after the byte-order mark still names the encoding.
    const QByteArray declared = declaredEncoding(bytes.mid(skip));
    constexpr int utf8Mib = 106;
    return codec && codec->mibEnum() == utf8Mib
           && (declared.isEmpty() || QTextCodec::codecForName(declared) == codec);
}

qint64 OvBoundedXml::widePairs(int attributes)
{
    return attributes > WideElementAttributes ? qint64(attributes) * attributes : 0;
}

bool OvBoundedXml::decode(const QByteArray &bytes, QString &text, QString *error)
{
    int skip = 0;
    QTextCodec *codec = codecFor(bytes, &skip, error);
    if (!codec)
        return false;
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    text = codec->toUnicode(bytes.constData() + skip, bytes.size() - skip, &state);
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return failXml(error, QStringLiteral("the document is not valid %1").arg(QString::fromLatin1(codec->name())));
    return true;
}

bool OvBoundedXml::prepare(const QByteArray &bytes, QString &text, QString *error)
{
    if (bytes.size() > MaxDocumentBytes)
        return failXml(error, QStringLiteral("the document is larger than %1 bytes").arg(MaxDocumentBytes));
    return decode(bytes, text, error) && checkMarkup(text, error);
}

bool OvBoundedXml::checkMarkup(QStringView text, QString *error)
{
    const int size = int(text.size());
    qint64 pairs = 0;
    for (int i = 0; i < size;) {
        if (text.at(i) != QLatin1Char('<')) {
            ++i;
            continue;
        }
        const QStringView rest = text.mid(i);
        // Comments, character data and processing instructions end with
        // their own marks; what is left open is the reader's error to report.
        int end = -1;
        if (rest.startsWith(QLatin1String("<!--")))
            end = indexOf(text, u"-->", i + 4);
        else if (rest.startsWith(QLatin1String("<![CDATA[")))
            end = indexOf(text, u"]]>", i + 9);
        else if (rest.startsWith(QLatin1String("<!")))
            return failXml(error, QStringLiteral("document type declarations are not accepted"));
        else if (rest.startsWith(QLatin1String("<?")))
            end = indexOf(text, u"?>", i + 2);
        else if (rest.startsWith(QLatin1String("</")))
            end = indexOf(text, u">", i + 2);
        if (end >= 0) {
            i = end + 1;
            continue;
        }
        if (rest.startsWith(QLatin1String("<!")) || rest.startsWith(QLatin1String("<?")) || rest.startsWith(QLatin1String("</")))
            return true;

        // A start tag: every attribute has its "=" outside quotes.
        int attributes = 0;
        QChar quote;
        for (++i; i < size; ++i) {
            const QChar c = text.at(i);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('=')) {
                ++attributes;
            } else if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
                break;
            }
        }
        if (attributes > MaxAttributes)
            return failXml(error, QStringLiteral("an element has more than %1 attributes").arg(MaxAttributes));
        pairs += widePairs(attributes);
        if (pairs > MaxWidePairs)
            return failXml(error, QStringLiteral("too many elements have more than %1 attributes")
                                      .arg(WideElementAttributes));
    }
    return true;
}
