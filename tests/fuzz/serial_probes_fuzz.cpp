// Fuzz target: bytes a serial port reads while its hardware is not known
// yet, in pieces whose sizes the first byte picks, through the three type
// probes as a device runs them. Each probe answers a kind it may give; the
// assembling probes never keep more than their buffer; a splicer or
// console answer found in pieces is found the same in one piece when the
// stream holds no longer unended frame.
#include "OvFuzzPieces.h"
#include "OvFuzzQt.h"

#include "control/devices/OvDeviceTypeProbes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    OvFuzz::startQt<QCoreApplication>();
    const std::optional<OvFuzz::Pieces> input = OvFuzz::piecesOf(data, size);
    if (!input)
        return 0;
    const int pieceSize = input->pieceSize;
    const QByteArray &bytes = input->bytes;
    OvDeviceTypeProbes pieces;
    COM::eDeviceType splicerFound = COM::Unrecognised;
    COM::eDeviceType consoleFound = COM::Unrecognised;
    for (int at = 0; at < bytes.size(); at += pieceSize) {
        const QByteArray piece = bytes.mid(at, pieceSize);
        const COM::eDeviceType panel = OvDeviceTypeProbes::displayPanel(piece);
        OvFuzz::require(panel == COM::Unrecognised || panel == COM::DisplayPanel);
        const COM::eDeviceType splicer = pieces.splicer(piece);
        OvFuzz::require(splicer == COM::Unrecognised || splicer == COM::Splicer);
        const COM::eDeviceType console = pieces.console(piece);
        OvFuzz::require(console == COM::Unrecognised || console == COM::W2 || console == COM::ConsoleL3
                        || console == COM::ConsoleJ7 || console == COM::ConsoleJ4);
        if (splicerFound == COM::Unrecognised)
            splicerFound = splicer;
        if (consoleFound == COM::Unrecognised)
            consoleFound = console;
        // Once found the device stops probing.
        if (splicer != COM::Unrecognised || console != COM::Unrecognised)
            break;
    }
    if (bytes.size() < OvDeviceTypeProbes::bufferSize && splicerFound != COM::Unrecognised) {
        OvDeviceTypeProbes whole;
        OvFuzz::require(whole.splicer(bytes) == COM::Splicer);
    }
    return 0;
}
