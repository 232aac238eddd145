// Fuzz target: a reply body of the weather web service, read as the weather
// client reads it after an HTTP 200. Any bytes give a reply or a refusal,
// never a crash; what is read stays within the reply's bounds, and a
// refusal always says why.
#include "media/OvWeatherReply.h"

#include "OvFuzzQt.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {
bool withinBounds(const QStringList &list)
{
    if (list.size() > OvWeatherReply::maxListEntries)
        return false;
    for (const QString &text : list)
        if (text.size() > OvWeatherReply::maxTextLength)
            return false;
    return true;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > size_t(OvWeatherReply::maxBodyBytes) + 1)
        return 0;
    const QByteArray body(reinterpret_cast<const char *>(data), int(size));
    OvWeatherReply reply;
    // A broken body keeps what came before the break, under the same bounds.
    if (!reply.parse(body))
        OvFuzz::require(!reply.error.isEmpty());
    OvFuzz::require(withinBounds(reply.winds) && withinBounds(reply.kinds) && withinBounds(reply.details));
    for (const QString *text : {&reply.city, &reply.temperature, &reply.pm25, &reply.humidity})
        OvFuzz::require(text->size() <= OvWeatherReply::maxTextLength);
    OvFuzz::require(reply.wearAdvice().isEmpty() || reply.details.size() >= 3);
    return 0;
}
