#pragma once
// The XML element form of a data pack: one element named after the pack, one
// attribute per entry of the values table (the value as text), one child
// element per child pack, no text. The run-time table is never written.
//
// The writer keeps the document well-formed whatever the pack holds: a name
// or key that is not an XML name, or text with characters XML cannot carry,
// is left out and reported; a key listed twice (possible after a stream read)
// is written once, with its later value. Values without a text form are
// written as empty text, as the format has always done, and logged.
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

    static bool isXmlName(QStringView name);
    static bool isXmlText(QStringView text);

private:
    struct WriteState;
    static void writeElement(QXmlStreamWriter &writer, const OvDataPackNode &node, WriteState &state);
    static void readElement(QXmlStreamReader &reader, const std::shared_ptr<OvDataPackNode> &node, int depth,
                            OvKeyInterner &names);
};
