#include "lunar/OvLunarDateConverter.h"

#include <QDate>

namespace {

const char *const lunarDayNames[31] = {
    "*",    "初一", "初二", "初三", "初四", "初五", "初六", "初七",
    "初八", "初九", "初十", "十一", "十二", "十三", "十四", "十五",
    "十六", "十七", "十八", "十九", "二十", "廿一", "廿二", "廿三",
    "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};

const char *const lunarMonthNames[13] = {
    "*",    "正月", "二月", "三月", "四月", "五月", "六月",
    "七月", "八月", "九月", "十月", "冬月", "腊月"};

const char *const lunarHeavenlyStems[10] = {
    "甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};

const char *const lunarEarthlyBranches[12] = {
    "子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};

const char *const lunarZodiacAnimals[12] = {
    "鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};

// Gregorian date of each lunar new year, month * 100 + day.
const quint32 lunarNewYearDates[OvLunarDateConverter::lunarYearCount] = {
    130, 217, 206, 127, 215, 203, 123, 211,
    131, 218, 207, 128, 216, 205, 125, 213,
    202, 220, 209, 129, 217, 206, 127, 215,
    204, 123, 210, 131, 219, 207, 128, 216,
    205, 124, 212, 201, 122, 209, 129, 218,
    207, 126, 214, 203, 123, 210, 131, 219,
    208, 128, 216, 205, 125, 212, 201, 122,
    210, 129, 217, 206, 126, 213, 203, 123,
    211, 131, 219, 208, 128, 215, 204, 124,
    212,
};

// Month lengths per lunar year; see OvLunarDateConverter::monthBits.
const quint32 lunarMonthBits[OvLunarDateConverter::lunarYearCount] = {
    0x70b55, 0x56a, 0x96d, 0x5095d, 0x4ad, 0xa4d, 0x41a4d, 0xd25,
    0x81aa5, 0xb54, 0xb6a, 0x612da, 0x95b, 0x49b, 0x41497, 0xa4b,
    0xa164b, 0x6a5, 0x6d4, 0x615b4, 0xab6, 0x957, 0x5092f, 0x497,
    0x64b, 0x30d4a, 0xea5, 0x80d65, 0x5ac, 0xab6, 0x5126d, 0x92e,
    0xc96, 0x41a95, 0xd4a, 0xda5, 0x20b55, 0x56a, 0x7155b, 0x25d,
    0x92d, 0x5192b, 0xa95, 0xb4a, 0x416aa, 0xad5, 0x90ab5, 0x4ba,
    0xa5b, 0x60a57, 0x52b, 0xa93, 0x40e95, 0x6aa, 0xad5, 0x209b5,
    0x4b6, 0x614ae, 0xa4e, 0xd26, 0x51d26, 0xd53, 0x5aa, 0x30d6a,
    0x96d, 0xb095d, 0x4ad, 0xa4d, 0x61a4b, 0xd25, 0xd52, 0x51b54,
    0xb5a,
};

// Days before each Gregorian month of a common year, indexed 1 to 12.
const int lunarDaysBefore[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

QString lunarName(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

quint32 OvLunarDateConverter::newYearDate(int index)
{
    return index >= 0 && index < lunarYearCount ? lunarNewYearDates[index] : 0;
}

quint32 OvLunarDateConverter::monthBits(int index)
{
    return index >= 0 && index < lunarYearCount ? lunarMonthBits[index] : 0;
}

int OvLunarDateConverter::monthCount(quint32 bits)
{
    return bits < 0xFFF ? 12 : 13;
}

int OvLunarDateConverter::monthLength(quint32 bits, int k)
{
    const int shift = monthCount(bits) - k;
    return 29 + int((bits >> shift) & 1u);
}

QString OvLunarDateConverter::lunarYearText(int year)
{
    if (year <= 1924)
        return QString();
    const int k = year - 1924;
    return lunarName(lunarHeavenlyStems[k % 10]) + lunarName(lunarEarthlyBranches[k % 12])
        + QLatin1Char('[') + lunarName(lunarZodiacAnimals[k % 12]) + QLatin1Char(']')
        + tr("年");
}

QString OvLunarDateConverter::lunarDayText(int year, int month, int day)
{
    if (!QDate(year, month, day).isValid())
        return QString();
    int index = year - firstLunarYear;
    if (index < 0 || index >= lunarYearCount)
        return QString();

    int startMonth = int(lunarNewYearDates[index] / 100);
    int startDay = int(lunarNewYearDates[index] % 100);
    int n = 0;
    if (month > startMonth || (month == startMonth && day >= startDay)) {
        n = day + lunarDaysBefore[month] - 31 * startMonth - startDay + 32;
        if (year % 4 == 0 && month > 2)
            ++n;
    } else {
        --index; // before this year's new year: the previous lunar year
        if (index < 0)
            return QString();
        startMonth = int(lunarNewYearDates[index] / 100);
        startDay = int(lunarNewYearDates[index] % 100);
        n = day + lunarDaysBefore[month] - 31 * startMonth - startDay + 397;
        if ((year - 1) % 4 == 0)
            ++n;
    }

    int k = 1;
    for (;;) {
        const quint32 bits = lunarMonthBits[index];
        const int length = monthLength(bits, k);
        if (n <= length)
            break;
        n -= length;
        if (++k > monthCount(bits)) {
            k = 1;
            if (++index >= lunarYearCount)
                return QString(); // beyond the table's last lunar year
        }
    }

    const quint32 bits = lunarMonthBits[index];
    QString name;
    if (monthCount(bits) == 13) {
        const int leap = int(bits >> 16);
        if (k <= leap)
            name = lunarName(lunarMonthNames[k]);
        else if (k == leap + 1)
            name = tr("闰") + lunarName(lunarMonthNames[leap]);
        else
            name = lunarName(lunarMonthNames[k - 1]);
    } else {
        name = lunarName(lunarMonthNames[k]);
    }
    return n == 1 ? name : name + lunarName(lunarDayNames[n]);
}
