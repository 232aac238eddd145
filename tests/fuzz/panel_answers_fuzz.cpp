// Fuzz target: bytes from a display panel, in pieces whose sizes the first
// byte picks, cut into frames as the display-panel protocol's extractor
// cuts them and read as poll answers. Every frame runs from AA to
// CC 33 C3 3C within the bound; a poll answer's page is a byte, and only a
// frame whose second byte is 0 is one.
#include "OvFuzzPieces.h"
#include "OvFuzzQt.h"

#include "control/devices/OvFrameCutter.h"
#include "control/protocols/OvDispanelProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    OvFuzz::startQt<QCoreApplication>();
    const std::optional<OvFuzz::Pieces> input = OvFuzz::piecesOf(data, size);
    if (!input)
        return 0;
    constexpr int limit = 1024;
    static const QByteArray head = QByteArray::fromHex("aa");
    static const QByteArray tail = QByteArray::fromHex("cc33c33c");
    const int pieceSize = input->pieceSize;
    const QByteArray &bytes = input->bytes;
    OvFrameCutter cutter(head, tail, [](const QByteArray &) { return true; }, limit);
    for (int at = 0; at < bytes.size(); at += pieceSize) {
        cutter.append(bytes.mid(at, pieceSize), QByteArray());
        for (const OvFrameCutter::Cut &cut : cutter.cut()) {
            OvFuzz::require(cut.frame.startsWith(head) && cut.frame.endsWith(tail));
            const int page = OvDispanelProtocol::answeredPage(cut.frame);
            OvFuzz::require(page >= -1 && page <= 255);
            OvFuzz::require(page == -1 || cut.frame.at(1) == 0);
        }
        OvFuzz::require(cutter.buffered() <= limit);
    }
    return 0;
}
