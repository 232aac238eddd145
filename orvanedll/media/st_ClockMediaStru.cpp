#include "media/st_ClockMediaStru.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvRecordText.h"

#include <QCoreApplication>

using namespace OvRecordText;

static const OvMediaTypeRegistration clockRecordMaker(MT_NumClock, &st_ClockMediaStru::emptyRecord);

namespace {
const QString timeDiffFormat = QStringLiteral("hh:mm:ss");

QString clockRecordText(const char *text)
{
    return QCoreApplication::translate("st_ClockMediaStru", text);
}

// The stored "hh:mm:ss" read by hand: QTime::fromString goes through the
// date-time parser, which asks for the local time zone on every call, and a
// project reads one offset per clock. No text (a clock without an offset)
// is no offset; any other form goes to Qt's parser.
QTime timeDiffFromText(const QString &text)
{
    if (text.isEmpty())
        return QTime();
    const auto digit = [&text](int i) { return text.at(i).unicode() - u'0'; };
    const bool stored = text.size() == 8 && text.at(2) == QLatin1Char(':') && text.at(5) == QLatin1Char(':');
    if (stored) {
        int fields[3] = {};
        bool digits = true;
        for (int f = 0; f < 3 && digits; ++f) {
            const int tens = digit(f * 3);
            const int ones = digit(f * 3 + 1);
            digits = tens >= 0 && tens <= 9 && ones >= 0 && ones <= 9;
            fields[f] = tens * 10 + ones;
        }
        if (digits)
            return QTime(fields[0], fields[1], fields[2]);   // invalid when out of range
    }
    return QTime::fromString(text, timeDiffFormat);
}
}

st_ClockMediaStru::st_ClockMediaStru()
    : st_TextLookStru(686, 88, false)
    , _fmtOfDate(QStringLiteral("yyyy") + clockRecordText("年") + QStringLiteral("MM") + clockRecordText("月") + QStringLiteral("dd") + clockRecordText("日"))
{
}

void st_ClockMediaStru::pack(OvDataPack pack) const
{
    st_MediaInfoStru::pack(pack);
    OvOrderedMap table;
    table.insert(QStringLiteral("_bDate"), _bDate);
    table.insert(QStringLiteral("_bTime"), _bTime);
    table.insert(QStringLiteral("_bLunarDate"), _bLunarDate);
    table.insert(QStringLiteral("_bWeek"), _bWeek);
    table.insert(QStringLiteral("_bHalfDay"), _bHalfDay);
    table.insert(QStringLiteral("_fmtOfDate"), _fmtOfDate);
    table.insert(QStringLiteral("_fmtOfTime"), _fmtOfTime);
    table.insert(QStringLiteral("_prefixStr"), _prefixStr);
    packLook(table);
    table.insert(QStringLiteral("_iDayDiff"), _iDayDiff);
    table.insert(QStringLiteral("_timeDiff"), _timeDiff.toString(timeDiffFormat));
    table.insert(QStringLiteral("_bAdvance"), _bAdvance);
    pack.setValues(table);
}

void st_ClockMediaStru::unpack(const OvDataPack &pack)
{
    st_MediaInfoStru::unpack(pack);
    const auto read = [&pack](const QString &key) { return pack.value(key); };
    _bDate = read(QStringLiteral("_bDate")).toBool();
    _bTime = read(QStringLiteral("_bTime")).toBool();
    _bLunarDate = read(QStringLiteral("_bLunarDate")).toBool();
    _bWeek = read(QStringLiteral("_bWeek")).toBool();
    _bHalfDay = read(QStringLiteral("_bHalfDay")).toBool();
    _fmtOfDate = read(QStringLiteral("_fmtOfDate")).toString();
    _fmtOfTime = read(QStringLiteral("_fmtOfTime")).toString();
    _prefixStr = read(QStringLiteral("_prefixStr")).toString();
    unpackLook(pack);
    _iDayDiff = read(QStringLiteral("_iDayDiff")).toInt();
    _timeDiff = timeDiffFromText(read(QStringLiteral("_timeDiff")).toString());
    _bAdvance = read(QStringLiteral("_bAdvance")).toBool();
}

std::shared_ptr<st_MediaInfoStru> st_ClockMediaStru::emptyRecord()
{
    return std::make_shared<st_ClockMediaStru>();
}
