// Fuzz target: one frame handed to the central-control protocol as the
// extractor hands it over, on a device that takes the replies, with a
// project open or not and as a console model the first byte picks. Every
// reply is a whole frame of 8 to 1024 bytes that starts with 0x14, ends with
// CR LF and passes its sum; a frame whose length field is not its size gets
// no reply.
#include "OvFuzzQt.h"

#include "control/devices/OvControlDev.h"
#include "control/protocols/OvVideoProtocol.h"
#include "w2/W2ComController.h"

#include <QList>

namespace {

class ReplyDevice : public OvControlDev
{
public:
    ReplyDevice() : OvControlDev(1, Serial) {}
    bool open() override { return true; }
    bool close() override { return true; }
    bool write(const char *data, qint64 length, const QByteArray &) override
    {
        replies.append(QByteArray(data, int(length)));
        return true;
    }
    void setHeartbeat(bool) override {}
    QList<QByteArray> replies;
};

bool projectOpen = false;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    OvFuzz::startQt<QCoreApplication>();
    if (size < 1 || size > 2048)
        return 0;
    OvVideoProtocol::services().isProjectOpen = [] { return projectOpen; };
    projectOpen = data[0] & 0x10;
    ReplyDevice device;
    auto *protocol = new OvVideoProtocol(&device);
    device.setProtocol(protocol);
    device.setType(static_cast<COM::eDeviceType>(data[0] % 9), false);
    const QByteArray frame(reinterpret_cast<const char *>(data) + 1, int(size) - 1);
    protocol->dispatchFrame(frame, QByteArray());
    if (!OvVideoProtocol::frameLengthMatches(frame))
        OvFuzz::require(device.replies.isEmpty());
    for (const QByteArray &reply : device.replies) {
        OvFuzz::require(reply.size() >= 8 && reply.size() <= 1024);
        OvFuzz::require(reply.startsWith('\x14') && reply.endsWith("\r\n"));
        OvFuzz::require(OvVideoProtocol::frameSumMatches(reply));
        OvFuzz::require(quint8(reply[3]) + 256 * quint8(reply[4]) == reply.size());
    }
    // The register keeps one record per device: the next run's device is new.
    W2ComController::instance()->removeDev(device.safeId());
    return 0;
}
