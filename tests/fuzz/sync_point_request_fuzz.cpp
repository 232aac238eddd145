// Fuzz target: a lock-step request a peer station sent (-7 break, -8 point
// reached, -9 progress; the first byte picks the type, whether the
// connection proved the station secret and which station it came from: the
// one this station reports to, a child, or a stranger), its pack in stream
// form, handled on a station inside a command's lock-step. An unproven
// sender changes nothing; a stranger's report adds no child and an
// announcement from anyone but the station reported to is refused; a
// progress taken is finite and its name bounded.
#include "OvFuzzQt.h"

#include "core/OvClient.h"
#include "network/OvInnerPointer.h"
#include "network/link/OvNetFuture.h"
#include "network/OvSyncPointRequests.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

const QString upperKey = QStringLiteral("10.0.0.2:Orvane");
const QString childKey = QStringLiteral("10.0.0.8:Orvane");
const QString strangerKey = QStringLiteral("10.0.0.9:Orvane");

// A slave of the master `upperKey` with one display end below it; requests
// go nowhere.
class FuzzClient : public OvClient
{
public:
    OvInnerPointer *innerPointer() override { return &pointer; }
    QString upperConnection() const override { return upperKey; }
    QStringList connectionNames() const override { return {upperKey, childKey}; }
    bool nodeData(const QString &key, OvNetData &out) const override
    {
        out.magic = OvNetData::validMagic;
        out.identifier = QStringLiteral("Orvane");
        out.role = key == childKey ? OvNetData::DisplayEnd : OvNetData::Master;
        return true;
    }
    bool canSync(bool) const override { return true; }
    void sendRequest(QSharedPointer<OvNetFuture> future, const QString &, int, OvDataPack, bool) override
    {
        ++sent;
        future->expire();
    }
    int sent = 0;
    OvInnerPointer pointer{this};
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!QCoreApplication::instance())
        LLVMFuzzerInitialize(nullptr, nullptr);
    if (size < 1)
        return 0;
    const int types[] = {OvInnerPointer::BreakRequest, OvInnerPointer::ReachedRequest, OvInnerPointer::ProgressRequest,
                         OvInnerPointer::ProgressRequest};
    const int type = types[data[0] & 3];
    const bool proven = (data[0] & 4) != 0;
    const QString keys[] = {upperKey, childKey, strangerKey, childKey};
    const QString sender = keys[(data[0] >> 3) & 3];
    OvDataPack pack;
    if (!OvDataPack::tryFromByteArray(QByteArray(reinterpret_cast<const char *>(data + 1), int(size - 1)), pack))
        return 0;

    FuzzClient client;
    OvInnerPointer &pointer = client.pointer;
    pointer.beginSync(false, OvNetData::DisplayEnd);
    pointer.updateSelf(QStringLiteral("?redo@Fuzz@@UEAAXXZ"), 5, [] { return QVariant(1); });
    const QStringList childrenBefore = pointer.childKeys();
    const OvInnerPointer::Position childBefore = pointer.childPosition(childKey);

    const bool taken = OvSyncPointRequests::handle(pointer, sender, proven, type, pack);
    if (!proven) {
        OvFuzz::require(!taken);
        OvFuzz::require(pointer.childKeys() == childrenBefore && pointer.upper() == upperKey);
        OvFuzz::require(pointer.childPosition(childKey).size() == childBefore.size());
        return 0;
    }
    if (sender == strangerKey)
        OvFuzz::require(pointer.childKeys() == childrenBefore);
    if (type == OvInnerPointer::ReachedRequest && sender != upperKey)
        OvFuzz::require(!taken);
    if (type == OvInnerPointer::ProgressRequest && taken) {
        QString name;
        double progress = 0;
        OvFuzz::require(OvSyncPointRequests::readProgress(pack, name, progress));
        OvFuzz::require(std::isfinite(progress) && name.size() <= OvSyncPointRequests::maxNameLength);
        for (const OvInnerPointer::Pointer &level : pointer.childPosition(childKey))
            OvFuzz::require(std::isfinite(level.progress));
    }
    if (type == OvInnerPointer::BreakRequest && taken && sender == childKey)
        OvFuzz::require(!pointer.childKeys().contains(childKey));
    if (type == OvInnerPointer::BreakRequest && taken && sender == upperKey)
        OvFuzz::require(pointer.upper().isEmpty());
    return 0;
}
