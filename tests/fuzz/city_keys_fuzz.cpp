// Fuzz target: the weather service's city key list (`"key":"name"` pairs
// joined by ",") as the weather page reads it into a name-to-key map and
// into each province's cities by key range. Whatever the bytes: every listed
// city is a name of the map whose key is a number inside its province's
// range, no city lies in two provinces' ranges unless the ranges overlap,
// and the province of any listed city is a province that lists it.
#include "features/creation/OvWeatherPlaces.h"
#include "media/OvCityKeyMap.h"
#include "media/OvMediaPictures.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The shipped list is never read here: the parser gets the bytes.
void OvMediaPictures::ensureLoaded() {}

namespace CityKeysFuzz {

qint64 capitalKey(const OvCityKeyMap &keys, const QString &city)
{
    bool ok = false;
    const qint64 key = keys.keyOf(city).toLongLong(&ok);
    return ok ? key : 0;
}

} // namespace CityKeysFuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const OvCityKeyMap keys = OvCityKeyMap::fromText(text);
    if (keys.size() > text.count(QLatin1Char(':')))
        std::abort();
    const OvWeatherPlaces places(keys);
    const QStringList capitals = OvWeatherPlaces::capitals();
    for (int province = 0; province < OvWeatherPlaces::provinceCount; ++province) {
        const qint64 from = CityKeysFuzz::capitalKey(keys, capitals.at(province));
        const qint64 to = CityKeysFuzz::capitalKey(keys, capitals.at(province + 1));
        for (const QString &city : places.citiesOf(province)) {
            if (!keys.entries().contains(city))
                std::abort();
            bool ok = false;
            const qint64 key = keys.keyOf(city).toLongLong(&ok);
            if (!ok || key < from || key >= to)
                std::abort();
            const int found = places.provinceOf(city);
            if (found < province || !places.citiesOf(found).contains(city))
                std::abort();
        }
    }
    if (!places.citiesOf(-1).isEmpty() || !places.citiesOf(OvWeatherPlaces::provinceCount).isEmpty())
        std::abort();
    return 0;
}
