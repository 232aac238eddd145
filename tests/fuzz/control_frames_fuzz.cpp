// Fuzz target: bytes from a control device's link, cut into central-control
// frames as the protocol's extractor cuts them, in pieces whose sizes the
// first byte picks. Every frame starts with 0x14, ends with CR LF and passes
// its sum; the buffer never keeps more than its bound; what the cutter
// emits is the same however the bytes were split, as long as no piece
// boundary falls in a frame longer than the bound.
#include "OvFuzzPieces.h"
#include "OvFuzzQt.h"

#include "control/devices/OvFrameCutter.h"
#include "control/protocols/OvVideoProtocol.h"

#include <vector>

namespace {

constexpr int limit = 1024;

std::vector<OvFrameCutter::Cut> cutInPieces(const QByteArray &bytes, int pieceSize)
{
    OvFrameCutter cutter(QByteArray(1, '\x14'), QByteArrayLiteral("\r\n"), &OvVideoProtocol::frameSumMatches, limit);
    std::vector<OvFrameCutter::Cut> all;
    for (int at = 0; at < bytes.size(); at += pieceSize) {
        cutter.append(bytes.mid(at, pieceSize), QByteArray::number(at));
        for (OvFrameCutter::Cut &cut : cutter.cut())
            all.push_back(std::move(cut));
        OvFuzz::require(cutter.buffered() <= limit);
    }
    return all;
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
    const std::vector<OvFrameCutter::Cut> pieces = cutInPieces(bytes, pieceSize);
    for (const OvFrameCutter::Cut &cut : pieces) {
        OvFuzz::require(cut.frame.startsWith('\x14'));
        OvFuzz::require(cut.frame.endsWith("\r\n"));
        OvFuzz::require(OvVideoProtocol::frameSumMatches(cut.frame));
        OvFuzz::require(bytes.contains(cut.frame));
    }
    // A stream that never holds more than the bound cuts the same whole.
    if (bytes.size() <= limit) {
        const std::vector<OvFrameCutter::Cut> whole = cutInPieces(bytes, int(bytes.size()) + 1);
        OvFuzz::require(whole.size() == pieces.size());
        for (size_t i = 0; i < whole.size(); ++i)
            OvFuzz::require(whole[i].frame == pieces[i].frame);
    }
    return 0;
}
