#pragma once
// The quick way to write a data-pack record: a tree whose values are all of
// the forms command records are made of (texts, byte arrays, lists of texts,
// whole numbers, truth values, doubles and empty values) and that no live
// object binds is laid out in one byte array, in Qt's data-stream form, and
// handed to the stream at once instead of a call into it for each count,
// key and value. The bytes are the ones the stream's own operators write;
// any other tree, or a stream set to another byte order or precision, is
// declined and goes the stream's way.
class OvDataPack;
class QDataStream;
struct OvDataPackNode;

class OvDataPackMemoryWriter
{
public:
    // True when the record was written; false (declined) writes nothing.
    static bool tryWrite(QDataStream &stream, const OvDataPack &pack);
    // The node behind a handle (null for a null handle), for the layout.
    static const OvDataPackNode *nodeOf(const OvDataPack &pack);
};
