#pragma once
// Gregorian date -> Chinese lunar calendar texts, for the clock media items.
// Table-driven for the lunar years 1968 to 2040; dates outside that range
// give an empty text.
#include <QObject>
#include <QString>

class OvLunarDateConverter : public QObject
{
    Q_OBJECT
public:
    static constexpr int firstLunarYear = 1968;
    static constexpr int lunarYearCount = 73; // lunar years 1968 to 2040

    // Stem-branch year with its zodiac animal, e.g. 2024 -> 甲辰[龙]年.
    // Empty for 1924 and earlier.
    static QString lunarYearText(int year);

    // Lunar month and day of a Gregorian date, e.g. 2024-02-11 -> 正月初二;
    // the first day of a month gives the month name alone. Empty for an
    // invalid date or one outside 1968-01-30 .. 2040-12-31.
    static QString lunarDayText(int year, int month, int day);

    // Raw table rows (index = lunar year - 1968); 0 outside the table.
    // newYearDate: Gregorian month * 100 + day of the lunar new year.
    // monthBits: month lengths (bit set = 30 days), first month highest;
    // 13-month years carry the leap month's number from bit 16 upward.
    static quint32 newYearDate(int index);
    static quint32 monthBits(int index);

    // Month count and length (29 or 30) of month k (1-based) of a table row.
    static int monthCount(quint32 bits);
    static int monthLength(quint32 bits, int k);
};
