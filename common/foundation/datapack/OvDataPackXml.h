#pragma once
// The XML element form of a data pack: one element named after the pack, one
// attribute per entry of the values table (the value as text), one child
// element per child pack, no text. The run-time table is never written.
//
// The writer keeps the document well-formed whatever the pack holds: a name
// or key that is not an XML name, text with characters XML cannot carry, or a
// value without a text form (a size, a list of several texts, a picture) is
// left out and reported as an error naming its key; a key listed twice
// (possible after a stream read) is written once, with its later value. A
// pack with more values than the reader takes is reported the same way.
//
// Documents from outside are read with readDocument, which bounds them
// before Qt's reader sees them (OvBoundedXml); `read` serves callers that
// position a reader of their own on trusted text.
#include "datapack/OvDataPack.h"
#include "datapack/OvKeyInterner.h"

#include <QString>
#include <QStringView>

class QXmlStreamReader;
class QXmlStreamWriter;

class OvDataPackXml
{
public:
    // Elements nested inside elements, when reading.
    static constexpr int MaxDepth = 256;

    static bool write(QXmlStreamWriter &writer, const OvDataPack &pack, QString *errorText = nullptr);
    // Reads the element at which the reader stands into the pack; the reader
    // then stands on that element's end. False when the reader has an error.
    static bool read(QXmlStreamReader &reader, OvDataPack &pack);
    // Reads a whole document whose root element is the pack; `pack` is
    // replaced only when the document is sound and within the limits.
    static bool readDocument(const QByteArray &bytes, OvDataPack &pack, QString *errorText = nullptr);

    static bool isXmlName(QStringView name);
    static bool isXmlText(QStringView text);

private:
    struct WriteState;
    // What one read shares among its packs: the names and keys, and the
    // short values ("0", "false", "1.5"), which a project repeats on every
    // file record; a shared text costs neither an allocation when it is
    // read nor a free when its pack goes.
    struct ReadState
    {
        static constexpr int ShortValue = 8;
        OvKeyInterner names;
        OvKeyInterner shortValues;
        QString value(QStringView text);
    };
    static void writeElement(QXmlStreamWriter &writer, const OvDataPackNode &node, WriteState &state);
    static void readElement(QXmlStreamReader &reader, const std::shared_ptr<OvDataPackNode> &node, int depth,
                            ReadState &state);
};
