#include "datapack/OvDataPackXml.h"

#include "datapack/OvBoundedXml.h"
#include "datapack/OvDataPackNode.h"
#include "logging/OvLogging.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

struct OvDataPackXml::WriteState
{
    QString error;
    qint64 widePairs = 0;

    void note(const QString &problem)
    {
        if (error.isEmpty())
            error = problem;
    }
};

namespace {

bool isXmlNameStart(char32_t c)
{
    // ':' is a name character in XML but a namespace separator to readers,
    // so a key holding one would not come back as the same key.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6)
        || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D)
        || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F)
        || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
        || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isXmlNameChar(char32_t c)
{
    return isXmlNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Walks the code points of UTF-16 text; an unpaired surrogate yields 0xFFFF'FFFF.
template <typename Test>
bool allCodePoints(QStringView text, Test &&test)
{
    const int size = int(text.size());
    for (int i = 0; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        char32_t point = unit;
        if (QChar::isHighSurrogate(unit)) {
            if (i + 1 >= size || !QChar::isLowSurrogate(text.at(i + 1).unicode()))
                return false;
            point = QChar::surrogateToUcs4(unit, text.at(i + 1).unicode());
            ++i;
        } else if (QChar::isLowSurrogate(unit)) {
            return false;
        }
        if (!test(point, i))
            return false;
    }
    return true;
}

// True when a value has content that its text form does not show.
bool losesTextForm(const QVariant &value, const QString &text)
{
    if (!text.isEmpty() || !value.isValid())
        return false;
    switch (value.userType()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QUrl:
    case QMetaType::QChar:
        return false;
    case QMetaType::QStringList:
        return value.toStringList().size() > 1;
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        return true;
    default:
        return !value.canConvert<QString>();
    }
}

} // namespace

bool OvDataPackXml::isXmlName(QStringView name)
{
    if (name.isEmpty())
        return false;
    return allCodePoints(name, [](char32_t c, int position) {
        return position == 0 ? isXmlNameStart(c) : isXmlNameChar(c);
    });
}

bool OvDataPackXml::isXmlText(QStringView text)
{
    // Plain ASCII text is the common case; check it without decoding.
    bool ascii = true;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u >= 0x80) {
            ascii = false;
            break;
        }
        if (u < 0x20 && u != 0x9 && u != 0xA && u != 0xD)
            return false;
    }
    return ascii || allCodePoints(text, [](char32_t c, int) { return isXmlChar(c); });
}

bool OvDataPackXml::write(QXmlStreamWriter &writer, const OvDataPack &pack, QString *errorText)
{
    WriteState state;
    if (!pack.isValid())
        state.note(QStringLiteral("no pack to write"));
    else
        writeElement(writer, *pack.d, state);
    if (writer.hasError())
        state.note(QStringLiteral("the XML device failed while writing"));

    if (!state.error.isEmpty())
        qCWarning(lcOrvane).noquote() << "data pack XML:" << state.error;
    if (errorText)
        *errorText = state.error;
    return state.error.isEmpty();
}

void OvDataPackXml::writeElement(QXmlStreamWriter &writer, const OvDataPackNode &node, WriteState &state)
{
    if (writer.hasError())
        return;
    if (!isXmlName(node.name)) {
        state.note(QStringLiteral("pack name \"%1\" is not an XML name; the pack was left out").arg(node.name));
        return;
    }
    writer.writeStartElement(node.name);

    const OvOrderedMap &values = node.values;
    const bool repeatedKeys = values.hasShadowedEntries();
    // What the reader takes back: attributes per element, and few wide elements.
    // (A key listed twice is written once, so this may count high.)
    const int attributes = values.size();
    state.widePairs += OvBoundedXml::widePairs(attributes);
    if (attributes > OvBoundedXml::MaxAttributes)
        state.note(QStringLiteral("pack \"%1\" has %2 values, more than the %3 an XML element may carry")
                       .arg(node.name)
                       .arg(attributes)
                       .arg(OvBoundedXml::MaxAttributes));
    else if (state.widePairs > OvBoundedXml::MaxWidePairs)
        state.note(QStringLiteral("too many packs have more than %1 values for one XML document")
                       .arg(OvBoundedXml::WideElementAttributes));
    for (int i = 0; i < values.size(); ++i) {
        // A key listed twice is written once, where its later value stands.
        if (repeatedKeys && !values.isIndexed(i))
            continue;
        const auto &entry = values.at(i);
        if (!isXmlName(entry.key)) {
            state.note(QStringLiteral("key \"%1\" of pack \"%2\" is not an XML name; the value was left out")
                           .arg(entry.key, node.name));
            continue;
        }
        const QString text = entry.value.toString();
        if (!isXmlText(text)) {
            state.note(QStringLiteral("value of key \"%1\" in pack \"%2\" holds characters XML cannot carry; "
                                      "the value was left out")
                           .arg(entry.key, node.name));
            continue;
        }
        if (losesTextForm(entry.value, text)) {
            state.note(QStringLiteral("value of key \"%1\" in pack \"%2\" is a %3, which has no text form; "
                                      "the value was left out")
                           .arg(entry.key, node.name, QString::fromLatin1(entry.value.typeName())));
            continue;
        }
        writer.writeAttribute(entry.key, text);
    }

    for (const OvDataPack &child : node.children)
        writeElement(writer, *child.d, state);
    writer.writeEndElement();
}

bool OvDataPackXml::read(QXmlStreamReader &reader, OvDataPack &pack)
{
    if (!pack.isValid())
        pack = OvDataPack();
    if (!reader.isStartElement()) {
        if (!reader.hasError())
            reader.raiseError(QStringLiteral("no element to read a data pack from"));
        return false;
    }
    ReadState state;
    readElement(reader, pack.d, 0, state);
    return !reader.hasError();
}

QString OvDataPackXml::ReadState::value(QStringView text)
{
    return text.size() <= ShortValue ? shortValues.intern(text) : text.toString();
}

bool OvDataPackXml::readDocument(const QByteArray &bytes, OvDataPack &pack, QString *errorText)
{
    QString text;
    QString problem;
    if (!OvBoundedXml::prepare(bytes, text, &problem)) {
        if (errorText)
            *errorText = problem;
        return false;
    }
    QXmlStreamReader reader;
    if (OvBoundedXml::isUtf8(bytes))
        reader.addData(bytes);
    else
        reader.addData(text);
    OvDataPack loaded;
    if (reader.readNextStartElement()) {
        read(reader, loaded);
        // Whatever follows the root element must still be well-formed.
        while (!reader.atEnd())
            reader.readNext();
    } else if (!reader.hasError()) {
        reader.raiseError(QStringLiteral("the document has no root element"));
    }
    if (reader.hasError()) {
        if (errorText) {
            *errorText = QStringLiteral("line %1, column %2: %3")
                             .arg(reader.lineNumber())
                             .arg(reader.columnNumber())
                             .arg(reader.errorString());
        }
        return false;
    }
    pack = loaded;
    return true;
}

void OvDataPackXml::readElement(QXmlStreamReader &reader, const std::shared_ptr<OvDataPackNode> &node, int depth,
                                ReadState &state)
{
    OvDataPack pack(node);
    OvKeyInterner &names = state.names;
    node->name = names.intern(reader.name());
    const QXmlStreamAttributes attributes = reader.attributes();
    node->values.reserve(node->values.size() + attributes.size());
    if (depth > 0) {
        // A node made by this reader holds nothing and has nothing bound, and
        // an element names each attribute once: its values are appended and
        // indexed once, instead of each looked up and inserted in turn.
        for (const QXmlStreamAttribute &attribute : attributes)
            node->values.appendUnindexed(names.intern(attribute.name()), state.value(attribute.value()));
        node->values.rebuildIndex();
    } else {
        for (const QXmlStreamAttribute &attribute : attributes)
            pack.setValue(names.intern(attribute.name()), state.value(attribute.value()));
    }

    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement)
            return;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (depth + 1 > MaxDepth) {
            reader.raiseError(QStringLiteral("elements nested deeper than %1 levels").arg(MaxDepth));
            return;
        }
        OvDataPack child;
        child.d->parent = node;
        node->children.append(child);
        readElement(reader, child.d, depth + 1, state);
    }
}
