#pragma once
// The places the weather page offers: the 31 provinces in their fixed order,
// each with its capital, and each province's cities taken from the city key
// list by key range: the cities of a province have keys from its capital's
// key (inclusive) up to the next capital's (exclusive); a capital missing
// from the list counts as key 0. A 32nd capital, "香港", only bounds the last
// province.
#include "media/OvCityKeyMap.h"

#include <QStringList>
#include <QVector>

class OvWeatherPlaces
{
public:
    static constexpr int provinceCount = 31;

    explicit OvWeatherPlaces(const OvCityKeyMap &keys);

    static QStringList provinces();
    static QStringList capitals();

    // The cities of the province at `index`, in the names' order; empty for
    // an index out of range.
    QStringList citiesOf(int index) const;
    // The last province whose cities hold the place, 0 when none does.
    int provinceOf(const QString &place) const;

private:
    QVector<QStringList> m_cities;
};
