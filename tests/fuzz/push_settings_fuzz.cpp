// Fuzz target: a push's stored settings (the "pushStream" pack of a project
// file, in its XML form) and the checks a push makes before it streams. A
// record that reads packs and reads back the same; an address the check
// takes is an rtmp or rtmps address with a server and nothing around it; a
// picture size it reads has sides of 16 to 15360.
#include "OvFuzzQt.h"

#include "datapack/OvDataPack.h"
#include "datapack/OvDataPackXml.h"
#include "displays/st_PushStreamStru.h"

#include <QUrl>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

namespace {

void checkAddress(const QString &address)
{
    if (!st_PushStreamStru::addressProblem(address).isEmpty())
        return;
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    OvFuzz::require(scheme == QLatin1String("rtmp") || scheme == QLatin1String("rtmps"));
    OvFuzz::require(!url.host().isEmpty());
    OvFuzz::require(address == address.trimmed());
}

void checkSize(const st_PushStreamStru &settings)
{
    int width = 0, height = 0;
    if (!settings.pictureSize(&width, &height)) {
        OvFuzz::require(width == 0 && height == 0);
        return;
    }
    for (int side : {width, height})
        OvFuzz::require(side >= st_PushStreamStru::smallestSide && side <= st_PushStreamStru::largestSide);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    // The raw input as an address too: remote clients hand addresses over as text.
    checkAddress(QString::fromUtf8(bytes));
    OvDataPack pack;
    if (!OvDataPackXml::readDocument(bytes, pack))
        return 0;
    st_PushStreamStru settings;
    settings.unpack(pack);
    checkAddress(settings.address);
    checkSize(settings);
    OvFuzz::require(st_PushStreamStru::allowedVideoRate(settings.videoRate) == settings.videoRate
                    || st_PushStreamStru::allowedVideoRate(settings.videoRate) == 256);
    OvDataPack written;
    settings.pack(written);
    st_PushStreamStru back;
    back.unpack(written);
    OvFuzz::require(back.address == settings.address && back.monitor == settings.monitor
                    && back.resolution == settings.resolution && back.fps == settings.fps
                    && back.videoRate == settings.videoRate && back.enable == settings.enable);
    return 0;
}
