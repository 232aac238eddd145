#include "remote/websocket/OvRemoteLibraryTextSink.h"

namespace librarytextsink_detail {
const char kHex[] = "0123456789abcdef";

void appendEscape(QByteArray &out, ushort code)
{
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(code >> shift) & 0xf];
}
} // namespace librarytextsink_detail
using namespace librarytextsink_detail;

OvRemoteLibraryTextSink::OvRemoteLibraryTextSink()
{
    out.reserve(1 << 16);
    out += "{\n    \"MediaLibs\": [\n";
    open.append({1, 0, QString()});
}

void OvRemoteLibraryTextSink::appendString(QByteArray &text, const QString &value)
{
    text += '"';
    const int size = value.size();
    const QChar *chars = value.constData();
    for (int i = 0; i < size; ++i) {
        const ushort c = chars[i].unicode();
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            text += char(c);
            continue;
        }
        switch (c) {
        case '"': text += "\\\""; continue;
        case '\\': text += "\\\\"; continue;
        case '\b': text += "\\b"; continue;
        case '\f': text += "\\f"; continue;
        case '\n': text += "\\n"; continue;
        case '\r': text += "\\r"; continue;
        case '\t': text += "\\t"; continue;
        default: break;
        }
        if (c < 0x20) {
            appendEscape(text, c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(chars[i + 1].unicode())) {
            text += QString(chars + i, 2).toUtf8();
            ++i;
        } else if (QChar::isSurrogate(c)) {
            appendEscape(text, c);
        } else {
            text += QString(chars + i, 1).toUtf8();
        }
    }
    text += '"';
}

void OvRemoteLibraryTextSink::indent(int level)
{
    out.append(4 * level, ' ');
}

void OvRemoteLibraryTextSink::member(int level, const char *key)
{
    indent(level);
    out += '"';
    out += key;
    out += "\": ";
}

void OvRemoteLibraryTextSink::textMember(int level, const char *key, const QString &text, bool last)
{
    member(level, key);
    appendString(out, text);
    out += last ? "\n" : ",\n";
}

void OvRemoteLibraryTextSink::literalMember(int level, const char *key, const QByteArray &literal, bool last)
{
    member(level, key);
    out += literal;
    out += last ? "\n" : ",\n";
}

void OvRemoteLibraryTextSink::closeEntry(int level)
{
    indent(level);
    out += '}';
}

int OvRemoteLibraryTextSink::startEntry()
{
    Open &array = open.last();
    if (array.entries++ > 0)
        out += ",\n";
    const int level = array.level + 1;
    indent(level);
    out += "{\n";
    return level;
}

void OvRemoteLibraryTextSink::closeArray(const Open &array)
{
    if (array.entries > 0)
        out += '\n';
    indent(array.level);
    out += ']';
}

void OvRemoteLibraryTextSink::beginLibrary(const QString &name, int reportedType)
{
    ++libraries;
    const int level = startEntry() + 1;
    textMember(level, "MediaGroup", name, false);
    literalMember(level, "MediaGrouptype", QByteArray::number(reportedType), false);
    member(level, "data");
    out += "[\n";
    open.append({level, 0, QString()});
}

void OvRemoteLibraryTextSink::endLibrary()
{
    const Open content = open.takeLast();
    closeArray(content);
    out += '\n';
    closeEntry(content.level - 1);
}

void OvRemoteLibraryTextSink::beginGroup(const QString &name)
{
    const int level = startEntry() + 1;
    member(level, "data");
    out += "[\n";
    open.append({level, 0, name});
}

void OvRemoteLibraryTextSink::endGroup()
{
    const Open content = open.takeLast();
    closeArray(content);
    out += ",\n";
    literalMember(content.level, "isGroup", "true", false);
    textMember(content.level, "name", content.groupName, true);
    closeEntry(content.level - 1);
}

void OvRemoteLibraryTextSink::item(const QString &id, const QString &name, int type, Insert insert)
{
    const int level = startEntry() + 1;
    textMember(level, "id", id, false);
    literalMember(level, "isGroup", "false", false);
    if (insert != NoInsert)
        literalMember(level, "isInsert", insert == IsInsert ? "true" : "false", false);
    textMember(level, "name", name, false);
    literalMember(level, "type", QByteArray::number(type), true);
    closeEntry(level - 1);
}

QByteArray OvRemoteLibraryTextSink::reply(const QString &identificationID)
{
    closeArray(open.takeFirst());
    out += ",\n    \"OrvaneMsg\": \"OrvaneMsg_GetMediaLibs\",\n    \"code\": 1,\n";
    textMember(1, "identificationID", identificationID, true);
    out += "}\n";
    return out;
}
