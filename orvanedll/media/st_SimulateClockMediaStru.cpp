#include "media/st_SimulateClockMediaStru.h"

#include "media/OvRecordText.h"

#include <QCoreApplication>

using namespace OvRecordText;

st_SimulateClockMediaStru::_SimulateClockInfo::_SimulateClockInfo()
    : font(QCoreApplication::translate("st_SimulateClockMediaStru", "微软雅黑"), 40)
    , fixedText(QCoreApplication::translate("st_SimulateClockMediaStru", "北京"))
{
}

st_SimulateClockMediaStru::_SimulateClockInfo::~_SimulateClockInfo() = default;

void st_SimulateClockMediaStru::_SimulateClockInfo::pack(OvDataPack pack) const
{
    pack.setValue(QStringLiteral("font"), fontToText(font));
    pack.setValue(QStringLiteral("hourHandColor"), colorToText(hourHandColor));
    pack.setValue(QStringLiteral("minuteHandColor"), colorToText(minuteHandColor));
    pack.setValue(QStringLiteral("secondHandColor"), colorToText(secondHandColor));
    pack.setValue(QStringLiteral("secondPointColor"), colorToText(secondPointColor));
    pack.setValue(QStringLiteral("minutePointColor"), colorToText(minutePointColor));
    pack.setValue(QStringLiteral("fixedText"), fixedText);
    pack.setValue(QStringLiteral("backColor"), colorToText(backColor));
    pack.setValue(QStringLiteral("fontColor"), colorToText(fontColor));
    // Peers read the state as text.
    pack.setValue(QStringLiteral("state"), QString::number(state));
}

void st_SimulateClockMediaStru::_SimulateClockInfo::unpack(const OvDataPack &pack)
{
    const auto colour = [&pack](const QString &key) { return colorFromText(pack.value(key).toString()); };
    font = fontFromText(pack.value(QStringLiteral("font")).toString());
    hourHandColor = colour(QStringLiteral("hourHandColor"));
    minuteHandColor = colour(QStringLiteral("minuteHandColor"));
    secondHandColor = colour(QStringLiteral("secondHandColor"));
    secondPointColor = colour(QStringLiteral("secondPointColor"));
    minutePointColor = colour(QStringLiteral("minutePointColor"));
    fixedText = pack.value(QStringLiteral("fixedText")).toString();
    backColor = colour(QStringLiteral("backColor"));
    fontColor = colour(QStringLiteral("fontColor"));
    state = pack.value(QStringLiteral("state")).toString().toInt();
}
