#include "programs/st_ProgramFileInfoStru.h"

#include "programs/OvEffectImage.h"

#include "programs/OvRecordBinding.h"

#include "safeobject/OvGuid.h"
#include "shell/st_MonitorInfoStru.h"

#include <QDataStream>

using OvRecordBinding::bindValue;
using OvRecordBinding::readValue;
using OvRecordBinding::writeValue;

namespace {

const QString effectsName = QStringLiteral("Effects");

OvDataPack newEffects()
{
    OvDataPack pack;
    pack.setName(effectsName);
    return pack;
}

} // namespace

st_ProgramFileInfoStru::st_ProgramFileInfoStru()
    : effects(newEffects())
{
}

QString st_ProgramFileInfoStru::channelsToText(const QBitArray &channels)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_12);
    stream << channels;
    return QString::fromLatin1(bytes.toBase64());
}

QBitArray st_ProgramFileInfoStru::channelsFromText(const QString &text)
{
    QBitArray channels;
    if (text.isEmpty())
        return channels;
    const QByteArray bytes = QByteArray::fromBase64(text.toLocal8Bit());
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_12);
    stream >> channels;
    if (stream.status() != QDataStream::Ok)
        return QBitArray();
    return channels;
}

void st_ProgramFileInfoStru::bindTo(OvDataBinder &binder)
{
    bindValue(binder, QStringLiteral("name"), name);
    bindValue(binder, QStringLiteral("guid"), guid);
    bindValue(binder, QStringLiteral("cloneID"), cloneID);
    bindValue(binder, QStringLiteral("debugID"), debugID);
    bindValue(binder, QStringLiteral("offsettime"), offsettime);
    bindValue(binder, QStringLiteral("starttime"), starttime);
    bindValue(binder, QStringLiteral("endtime"), endtime);
    bindValue(binder, QStringLiteral("playtime"), playtime);
    binder.bind(
        QStringLiteral("position"), [this]() { return QVariant(pointRectToText(position)); },
        [this](const QVariant &value) { position = pointRectFromText(value.toString()); });
    bindValue(binder, QStringLiteral("type"), type);
    bindValue(binder, QStringLiteral("angle"), angle);
    bindValue(binder, QStringLiteral("enableaudio"), enableaudio);
    bindValue(binder, QStringLiteral("locked"), locked);
    bindValue(binder, QStringLiteral("loop"), loop);
    bindValue(binder, QStringLiteral("startAlpha"), startAlpha);
    bindValue(binder, QStringLiteral("enableYCStretch"), enableYCStretch);
    bindValue(binder, QStringLiteral("resourceid"), resourceid);
    bindValue(binder, QStringLiteral("playMode"), playMode);
    bindValue(binder, QStringLiteral("endMode"), endMode);
    bindValue(binder, QStringLiteral("nextPlayResourceId"), nextPlayResourceId);
    bindValue(binder, QStringLiteral("fAspect"), fAspect);
    bindValue(binder, QStringLiteral("iVolume"), iVolume);
    bindValue(binder, QStringLiteral("fAlpha"), fAlpha);
    bindValue(binder, QStringLiteral("timeInterval"), timeInterval);
    bindValue(binder, QStringLiteral("keepAspect"), keepAspect);
    bindValue(binder, QStringLiteral("transparent"), transparent);
    bindValue(binder, QStringLiteral("width"), width);
    bindValue(binder, QStringLiteral("height"), height);
    bindValue(binder, QStringLiteral("startPage"), startPage);
    bindValue(binder, QStringLiteral("enableSpecifyStartPage"), enableSpecifyStartPage);
    bindValue(binder, QStringLiteral("playCount"), playCount);
    bindValue(binder, QStringLiteral("continueProgress"), continueProgress);
    bindValue(binder, QStringLiteral("enableTimeCut"), enableTimeCut);
    bindValue(binder, QStringLiteral("lotteryDisplayMode"), lotteryDisplayMode);
    bindValue(binder, QStringLiteral("follow"), follow);
    bindValue(binder, QStringLiteral("mainfile"), mainfile);
    bindValue(binder, QStringLiteral("bOutputPage"), bOutputPage);
    bindValue(binder, QStringLiteral("iOutPutPixSize"), iOutPutPixSize);
    bindValue(binder, QStringLiteral("lostSigSrcState"), lostSigSrcState);
    bindValue(binder, QStringLiteral("soundCard"), soundCard);
    binder.bind(
        QStringLiteral("soundChannelArray"), [this]() { return QVariant(channelsToText(soundChannelArray).toLatin1()); },
        [this](const QVariant &value) { soundChannelArray = channelsFromText(value.toString()); });
    bindValue(binder, QStringLiteral("bTimeCodeSnd"), bTimeCodeSnd);
    bindValue(binder, QStringLiteral("llTimeCodeOffset"), llTimeCodeOffset);
    bindValue(binder, QStringLiteral("runtime_llCurPos"), runtime_llCurPos);
    bindValue(binder, QStringLiteral("runtime_autoPlay"), runtime_autoPlay);
    bindValue(binder, QStringLiteral("fBright"), fBright);
    bindValue(binder, QStringLiteral("fSaturation"), fSaturation);
    bindValue(binder, QStringLiteral("fContrast"), fContrast);
    bindValue(binder, QStringLiteral("clipUp"), clipUp);
    bindValue(binder, QStringLiteral("clipDown"), clipDown);
    bindValue(binder, QStringLiteral("clipLeft"), clipLeft);
    bindValue(binder, QStringLiteral("clipRight"), clipRight);
    bindValue(binder, QStringLiteral("clipMode"), clipMode);
    bindValue(binder, QStringLiteral("clipStretch"), clipStretch);
    bindValue(binder, QStringLiteral("vMirror"), vMirror);
    bindValue(binder, QStringLiteral("hMirror"), hMirror);
    bindValue(binder, QStringLiteral("bIndependentPlay"), bIndependentPlay);
    bindValue(binder, QStringLiteral("fSpeed"), fSpeed);
}

void st_ProgramFileInfoStru::toPack(OvDataPack pack) const
{
    const auto put = [&pack](const char *key, const QVariant &value) {
        writeValue(pack, QLatin1String(key), value);
    };
    put("name", name);
    put("guid", guid);
    put("cloneID", cloneID);
    put("debugID", debugID);
    put("offsettime", offsettime);
    put("starttime", starttime);
    put("endtime", endtime);
    put("playtime", playtime);
    put("position", pointRectToText(position));
    put("type", type);
    put("angle", angle);
    put("enableaudio", enableaudio);
    put("locked", locked);
    put("loop", loop);
    put("startAlpha", startAlpha);
    put("enableYCStretch", enableYCStretch);
    put("resourceid", resourceid);
    put("playMode", playMode);
    put("endMode", endMode);
    put("nextPlayResourceId", nextPlayResourceId);
    put("fAspect", fAspect);
    put("fBright", fBright);
    put("fSaturation", fSaturation);
    put("fContrast", fContrast);
    put("clipUp", clipUp);
    put("clipDown", clipDown);
    put("clipLeft", clipLeft);
    put("clipRight", clipRight);
    put("clipMode", clipMode);
    put("clipStretch", clipStretch);
    put("vMirror", vMirror);
    put("hMirror", hMirror);
    put("iVolume", iVolume);
    put("fAlpha", fAlpha);
    put("timeInterval", timeInterval);
    put("keepAspect", keepAspect);
    put("transparent", transparent);
    put("width", width);
    put("height", height);
    put("startPage", startPage);
    put("enableSpecifyStartPage", enableSpecifyStartPage);
    put("runtime_iCurrentPage", runtime_iCurrentPage);
    put("playCount", playCount);
    put("continueProgress", continueProgress);
    put("enableTimeCut", enableTimeCut);
    put("lotteryDisplayMode", lotteryDisplayMode);
    put("follow", follow);
    put("mainfile", mainfile);
    put("bOutputPage", bOutputPage);
    put("iOutPutPixSize", iOutPutPixSize);
    put("lostSigSrcState", lostSigSrcState);
    put("runtime_llCurPos", runtime_llCurPos);
    put("runtime_autoPlay", runtime_autoPlay);
    put("soundCard", soundCard);
    put("soundChannelArray", channelsToText(soundChannelArray));
    put("bTimeCodeSnd", bTimeCodeSnd);
    put("llTimeCodeOffset", llTimeCodeOffset);
    put("bIndependentPlay", bIndependentPlay);
    put("fSpeed", fSpeed);
    pack.appendChild(effects.isValid() ? effects.clone() : newEffects());
}

void st_ProgramFileInfoStru::fromPack(const OvDataPack &pack)
{
    *this = st_ProgramFileInfoStru();
    readValue(pack, "runtime_llCurPos", runtime_llCurPos);
    readValue(pack, "runtime_autoPlay", runtime_autoPlay);
    readValue(pack, "name", name);
    readValue(pack, "guid", guid);
    if (guid.trimmed().isEmpty())
        guid = createGuid();
    readValue(pack, "cloneID", cloneID);
    readValue(pack, "debugID", debugID);
    readValue(pack, "offsettime", offsettime);
    readValue(pack, "starttime", starttime);
    readValue(pack, "endtime", endtime);
    readValue(pack, "playtime", playtime);
    position = pointRectFromText(pack.valueText(QStringLiteral("position")));
    readValue(pack, "type", type);
    readValue(pack, "angle", angle);
    readValue(pack, "enableaudio", enableaudio);
    readValue(pack, "locked", locked);
    readValue(pack, "loop", loop);
    readValue(pack, "startAlpha", startAlpha);
    readValue(pack, "transparent", transparent);
    readValue(pack, "enableYCStretch", enableYCStretch);
    readValue(pack, "resourceid", resourceid);
    readValue(pack, "playMode", playMode);
    readValue(pack, "endMode", endMode);
    readValue(pack, "nextPlayResourceId", nextPlayResourceId);
    readValue(pack, "fBright", fBright);
    readValue(pack, "fSaturation", fSaturation);
    readValue(pack, "fContrast", fContrast);
    readValue(pack, "clipDown", clipDown);
    readValue(pack, "clipLeft", clipLeft);
    readValue(pack, "clipUp", clipUp);
    readValue(pack, "clipRight", clipRight);
    readValue(pack, "clipMode", clipMode);
    readValue(pack, "clipStretch", clipStretch);
    readValue(pack, "vMirror", vMirror);
    readValue(pack, "hMirror", hMirror);
    readValue(pack, "fAspect", fAspect);
    readValue(pack, "iVolume", iVolume);
    readValue(pack, "fAlpha", fAlpha);
    readValue(pack, "timeInterval", timeInterval);
    readValue(pack, "keepAspect", keepAspect);
    readValue(pack, "width", width);
    readValue(pack, "height", height);
    readValue(pack, "startPage", startPage);
    readValue(pack, "enableSpecifyStartPage", enableSpecifyStartPage);
    readValue(pack, "runtime_iCurrentPage", runtime_iCurrentPage);
    readValue(pack, "playCount", playCount);
    readValue(pack, "continueProgress", continueProgress);
    readValue(pack, "enableTimeCut", enableTimeCut);
    readValue(pack, "lotteryDisplayMode", lotteryDisplayMode);
    readValue(pack, "follow", follow);
    readValue(pack, "mainfile", mainfile);
    readValue(pack, "bOutputPage", bOutputPage);
    readValue(pack, "iOutPutPixSize", iOutPutPixSize);
    readValue(pack, "lostSigSrcState", lostSigSrcState);
    readValue(pack, "soundCard", soundCard);
    soundChannelArray = channelsFromText(pack.valueText(QStringLiteral("soundChannelArray")));
    readValue(pack, "bTimeCodeSnd", bTimeCodeSnd);
    readValue(pack, "llTimeCodeOffset", llTimeCodeOffset);
    readValue(pack, "bIndependentPlay", bIndependentPlay);
    readValue(pack, "fSpeed", fSpeed);
    // The first "Effects" child; a pack without one gives an empty list.
    for (const OvDataPack &child : pack.children()) {
        if (child.name() == effectsName) {
            effects = child.clone();
            // Picture references of effects are local to the run that made
            // them: a loaded or received one is dropped, never followed.
            OvEffectImage::stripReferences(effects);
            break;
        }
    }
    effects.setName(effectsName);
}
