// Fuzz target: bytes from a splicer, in pieces whose sizes the first byte
// picks, through the splice protocol's frame reader. Every frame it gives
// starts with E9, ends with 0D 0A, holds its sum, fits the buffer and
// stands in the stream; how the bytes were split changes nothing.
#include "OvFuzzPieces.h"
#include "OvFuzzQt.h"

#include "control/protocols/OvSpliceFrameReader.h"

namespace {

QList<QByteArray> readInPieces(const QByteArray &bytes, int pieceSize)
{
    OvSpliceFrameReader reader;
    QList<QByteArray> frames;
    for (int at = 0; at < bytes.size(); at += pieceSize)
        frames += reader.feed(bytes.mid(at, pieceSize));
    return frames;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    OvFuzz::startQt<QCoreApplication>();
    const std::optional<OvFuzz::Pieces> input = OvFuzz::piecesOf(data, size);
    if (!input)
        return 0;
    const int pieceSize = input->pieceSize;
    const QByteArray &bytes = input->bytes;
    const QList<QByteArray> frames = readInPieces(bytes, pieceSize);
    for (const QByteArray &frame : frames) {
        OvFuzz::require(quint8(frame.at(0)) == 0xE9);
        OvFuzz::require(frame.endsWith("\r\n"));
        OvFuzz::require(OvSpliceFrameReader::frameHolds(frame));
        OvFuzz::require(frame.size() <= OvSpliceFrameReader::bufferSize);
        OvFuzz::require(bytes.contains(frame));
    }
    OvFuzz::require(readInPieces(bytes, int(bytes.size()) + 1) == frames);
    return 0;
}
