#include "features/creation/OvWeatherPlaces.h"

#include <QCoreApplication>

namespace {

QString placeText(const char *source)
{
    return QCoreApplication::translate("OvWeatherDlg", source);
}

const char *const provinceNames[] = {
    QT_TRANSLATE_NOOP("OvWeatherDlg", "北京"),   QT_TRANSLATE_NOOP("OvWeatherDlg", "上海"),
    QT_TRANSLATE_NOOP("OvWeatherDlg", "天津"),   QT_TRANSLATE_NOOP("OvWeatherDlg", "重庆"),
    QT_TRANSLATE_NOOP("OvWeatherDlg", "黑龙江"), QT_TRANSLATE_NOOP("OvWeatherDlg", "吉林"),
    QT_TRANSLATE_NOOP("OvWeatherDlg", "辽宁"),   QT_TRANSLATE_NOOP("OvWeatherDlg", "内蒙古"),
    QT_TRANSLATE_NOOP("OvWeatherDlg", "河北"),   QT_TRANSLATE_NOOP("OvWeatherDlg", "山西"),
    QT_TRANSLATE_NOOP("OvWeatherDlg", "陕西"),   QT_TRANSLATE_NOOP("OvWeatherDlg", "山东"),
    QT_TRANSLATE_NOOP("OvWeatherDlg", "新疆"),   QT_TRANSLATE_NOOP("OvWeatherDlg", "西藏"),
    QT_TRANSLATE_NOOP("OvWeatherDlg", "青海"),   QT_TRANSLATE_NOOP("OvWeatherDlg", "甘肃"),
    QT_TRANSLATE_NOOP("OvWeatherDlg", "宁夏"),   QT_TRANSLATE_NOOP("OvWeatherDlg", "河南"),
    QT_TRANSLATE_NOOP("OvWeatherDlg", "江苏"),   QT_TRANSLATE_NOOP("OvWeatherDlg", "湖北"),
    QT_TRANSLATE_NOOP("OvWeatherDlg", "浙江"),   QT_TRANSLATE_NOOP("OvWeatherDlg", "安徽"),
    QT_TRANSLATE_NOOP("OvWeatherDlg", "福建"),   QT_TRANSLATE_NOOP("OvWeatherDlg", "江西"),
    QT_TRANSLATE_NOOP("OvWeatherDlg", "湖南"),   QT_TRANSLATE_NOOP("OvWeatherDlg", "贵州"),
    QT_TRANSLATE_NOOP("OvWeatherDlg", "四川"),   QT_TRANSLATE_NOOP("OvWeatherDlg", "广东"),
    QT_TRANSLATE_NOOP("OvWeatherDlg", "云南"),   QT_TRANSLATE_NOOP("OvWeatherDlg", "广西"),
    QT_TRANSLATE_NOOP("OvWeatherDlg", "海南"),
};

// Capital names are the city names of the key list: not translated.
const char16_t *const capitalNames[] = {
    u"北京", u"上海", u"天津", u"重庆", u"哈尔滨", u"长春", u"沈阳", u"呼和浩特", u"石家庄", u"太原", u"西安",
    u"济南", u"乌鲁木齐", u"拉萨", u"西宁", u"兰州", u"银川", u"郑州", u"南京", u"武汉", u"杭州", u"合肥",
    u"福州", u"南昌", u"长沙", u"贵阳", u"成都", u"广州", u"昆明", u"南宁", u"海口", u"香港",
};

qint64 keyNumber(const OvCityKeyMap &keys, const QString &city)
{
    bool ok = false;
    const qint64 key = keys.keyOf(city).toLongLong(&ok);
    return ok ? key : 0;
}

} // namespace

QStringList OvWeatherPlaces::provinces()
{
    QStringList names;
    for (const char *name : provinceNames)
        names.append(placeText(name));
    return names;
}

QStringList OvWeatherPlaces::capitals()
{
    QStringList names;
    for (const char16_t *name : capitalNames)
        names.append(QString::fromUtf16(name));
    return names;
}

OvWeatherPlaces::OvWeatherPlaces(const OvCityKeyMap &keys)
{
    const QStringList capital = capitals();
    m_cities.resize(provinceCount);
    for (int index = 0; index < provinceCount; ++index) {
        const qint64 from = keyNumber(keys, capital.at(index));
        const qint64 to = keyNumber(keys, capital.at(index + 1));
        for (auto entry = keys.entries().cbegin(); entry != keys.entries().cend(); ++entry) {
            bool ok = false;
            const qint64 key = entry.value().toLongLong(&ok);
            if (ok && from <= key && key < to)
                m_cities[index].append(entry.key());
        }
    }
}

QStringList OvWeatherPlaces::citiesOf(int index) const
{
    return m_cities.value(index);
}

int OvWeatherPlaces::provinceOf(const QString &place) const
{
    int found = 0;
    for (int index = 0; index < m_cities.size(); ++index)
        if (m_cities.at(index).contains(place))
            found = index;
    return found;
}
