#include "media/st_CountDownMediaStru.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvRecordText.h"

#include <QCoreApplication>

using namespace OvRecordText;

static const OvMediaTypeRegistration countDownRecordMaker(MT_CountDown, &st_CountDownMediaStru::emptyRecord);
static const OvMediaTypeRegistration countUpRecordMaker(MT_PositiveTime, &st_CountDownMediaStru::emptyRecord);

namespace {
const QString timerDateFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QString timerRecordText(const char *text)
{
    return QCoreApplication::translate("st_CountDownMediaStru", text);
}
}

st_CountDownMediaStru::st_CountDownMediaStru()
    : st_TextLookStru(261, 80, false)
    , requestedName(timerRecordText("倒计时1"))
    , _prefixStr(timerRecordText("倒计时"))
    , _strTargetDate(QDate(QDate::currentDate().year() + 1, 1, 1), QTime(0, 0))
    , _strBeginDate(QDate(QDate::currentDate().year(), 1, 1), QTime(0, 0))
    , _dayStr(timerRecordText("天"))
    , _hourStr(timerRecordText("小时"))
    , _minuStr(timerRecordText("分钟"))
    , _secStr(timerRecordText("秒"))
{
}

void st_CountDownMediaStru::pack(OvDataPack pack) const
{
    st_MediaInfoStru::pack(pack);
    OvOrderedMap table;
    table.insert(QStringLiteral("_prefixStr"), _prefixStr);
    packLook(table);
    table.insert(QStringLiteral("_bCountDown"), _bCountDown);
    table.insert(QStringLiteral("_strBeginDate"), _strBeginDate.toString(timerDateFormat));
    table.insert(QStringLiteral("_strTargetDate"), _strTargetDate.toString(timerDateFormat));
    table.insert(QStringLiteral("_dayStr"), _dayStr);
    table.insert(QStringLiteral("_hourStr"), _hourStr);
    table.insert(QStringLiteral("_minuStr"), _minuStr);
    table.insert(QStringLiteral("_secStr"), _secStr);
    table.insert(QStringLiteral("_modeIndex"), _modeIndex);
    table.insert(QStringLiteral("_bRelative"), _bRelative);
    table.insert(QStringLiteral("_bDayShow"), _bDayShow);
    table.insert(QStringLiteral("_bHourShow"), _bHourShow);
    table.insert(QStringLiteral("_bMinuteShow"), _bMinuteShow);
    table.insert(QStringLiteral("_bSecShow"), _bSecShow);
    table.insert(QStringLiteral("_iNum"), _iNum);
    table.insert(QStringLiteral("_iUnit"), _iUnit);
    table.insert(QStringLiteral("_timingLength"), _timingLength);
    table.insert(QStringLiteral("_endMode"), _endMode);
    pack.setValues(table);
}

void st_CountDownMediaStru::unpack(const OvDataPack &pack)
{
    st_MediaInfoStru::unpack(pack);
    const auto read = [&pack](const QString &key) { return pack.value(key); };
    _prefixStr = read(QStringLiteral("_prefixStr")).toString();
    unpackLook(pack);
    _bCountDown = read(QStringLiteral("_bCountDown")).toBool();
    _strBeginDate = QDateTime::fromString(read(QStringLiteral("_strBeginDate")).toString(), timerDateFormat);
    _strTargetDate = QDateTime::fromString(read(QStringLiteral("_strTargetDate")).toString(), timerDateFormat);
    _dayStr = read(QStringLiteral("_dayStr")).toString();
    _hourStr = read(QStringLiteral("_hourStr")).toString();
    _minuStr = read(QStringLiteral("_minuStr")).toString();
    _secStr = read(QStringLiteral("_secStr")).toString();
    _modeIndex = read(QStringLiteral("_modeIndex")).toInt();
    _bRelative = read(QStringLiteral("_bRelative")).toBool();
    _bDayShow = read(QStringLiteral("_bDayShow")).toBool();
    _bHourShow = read(QStringLiteral("_bHourShow")).toBool();
    _bMinuteShow = read(QStringLiteral("_bMinuteShow")).toBool();
    _bSecShow = read(QStringLiteral("_bSecShow")).toBool();
    _iNum = read(QStringLiteral("_iNum")).toInt();
    _iUnit = read(QStringLiteral("_iUnit")).toInt();
    _timingLength = read(QStringLiteral("_timingLength")).toLongLong();
    _endMode = read(QStringLiteral("_endMode")).toInt();
}

std::shared_ptr<st_MediaInfoStru> st_CountDownMediaStru::emptyRecord()
{
    return std::make_shared<st_CountDownMediaStru>();
}
