#include "programs/st_ProgramFileInfoStru.h"

#include "programs/OvEffectImage.h"

#include "programs/OvRecordBinding.h"

#include "safeobject/OvGuid.h"
#include "shell/st_MonitorInfoStru.h"

#include <QDataStream>

using OvRecordBinding::bindValue;
using OvRecordBinding::writeValue;

namespace {

const QString effectsName = QStringLiteral("Effects");
// The number of keys bindTo binds, reserved up front (a wrong count costs
// only room or one more growth).
constexpr int bindingCount = 58;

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
    // Most files keep no channels of their own: their text is that of an
    // empty list, which needs no stream to read.
    static const QString noChannels = channelsToText(QBitArray());
    if (text.isEmpty() || text == noChannels)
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
    // Every file item binds its whole record: the keys below, in one go.
    binder.reserve(bindingCount);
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
    const auto put = [&pack](const QString &key, const QVariant &value) { writeValue(pack, key, value); };
    put(QStringLiteral("name"), name);
    put(QStringLiteral("guid"), guid);
    put(QStringLiteral("cloneID"), cloneID);
    put(QStringLiteral("debugID"), debugID);
    put(QStringLiteral("offsettime"), offsettime);
    put(QStringLiteral("starttime"), starttime);
    put(QStringLiteral("endtime"), endtime);
    put(QStringLiteral("playtime"), playtime);
    put(QStringLiteral("position"), pointRectToText(position));
    put(QStringLiteral("type"), type);
    put(QStringLiteral("angle"), angle);
    put(QStringLiteral("enableaudio"), enableaudio);
    put(QStringLiteral("locked"), locked);
    put(QStringLiteral("loop"), loop);
    put(QStringLiteral("startAlpha"), startAlpha);
    put(QStringLiteral("enableYCStretch"), enableYCStretch);
    put(QStringLiteral("resourceid"), resourceid);
    put(QStringLiteral("playMode"), playMode);
    put(QStringLiteral("endMode"), endMode);
    put(QStringLiteral("nextPlayResourceId"), nextPlayResourceId);
    put(QStringLiteral("fAspect"), fAspect);
    put(QStringLiteral("fBright"), fBright);
    put(QStringLiteral("fSaturation"), fSaturation);
    put(QStringLiteral("fContrast"), fContrast);
    put(QStringLiteral("clipUp"), clipUp);
    put(QStringLiteral("clipDown"), clipDown);
    put(QStringLiteral("clipLeft"), clipLeft);
    put(QStringLiteral("clipRight"), clipRight);
    put(QStringLiteral("clipMode"), clipMode);
    put(QStringLiteral("clipStretch"), clipStretch);
    put(QStringLiteral("vMirror"), vMirror);
    put(QStringLiteral("hMirror"), hMirror);
    put(QStringLiteral("iVolume"), iVolume);
    put(QStringLiteral("fAlpha"), fAlpha);
    put(QStringLiteral("timeInterval"), timeInterval);
    put(QStringLiteral("keepAspect"), keepAspect);
    put(QStringLiteral("transparent"), transparent);
    put(QStringLiteral("width"), width);
    put(QStringLiteral("height"), height);
    put(QStringLiteral("startPage"), startPage);
    put(QStringLiteral("enableSpecifyStartPage"), enableSpecifyStartPage);
    put(QStringLiteral("runtime_iCurrentPage"), runtime_iCurrentPage);
    put(QStringLiteral("playCount"), playCount);
    put(QStringLiteral("continueProgress"), continueProgress);
    put(QStringLiteral("enableTimeCut"), enableTimeCut);
    put(QStringLiteral("lotteryDisplayMode"), lotteryDisplayMode);
    put(QStringLiteral("follow"), follow);
    put(QStringLiteral("mainfile"), mainfile);
    put(QStringLiteral("bOutputPage"), bOutputPage);
    put(QStringLiteral("iOutPutPixSize"), iOutPutPixSize);
    put(QStringLiteral("lostSigSrcState"), lostSigSrcState);
    put(QStringLiteral("runtime_llCurPos"), runtime_llCurPos);
    put(QStringLiteral("runtime_autoPlay"), runtime_autoPlay);
    put(QStringLiteral("soundCard"), soundCard);
    put(QStringLiteral("soundChannelArray"), channelsToText(soundChannelArray));
    put(QStringLiteral("bTimeCodeSnd"), bTimeCodeSnd);
    put(QStringLiteral("llTimeCodeOffset"), llTimeCodeOffset);
    put(QStringLiteral("bIndependentPlay"), bIndependentPlay);
    put(QStringLiteral("fSpeed"), fSpeed);
    pack.appendChild(effects.isValid() ? effects.clone() : newEffects());
}

void st_ProgramFileInfoStru::fromPack(const OvDataPack &pack)
{
    *this = st_ProgramFileInfoStru();
    OvRecordBinding::PackReader reader(pack);
    reader.read(QStringLiteral("runtime_llCurPos"), runtime_llCurPos);
    reader.read(QStringLiteral("runtime_autoPlay"), runtime_autoPlay);
    reader.read(QStringLiteral("name"), name);
    reader.read(QStringLiteral("guid"), guid);
    if (guid.trimmed().isEmpty())
        guid = createGuid();
    reader.read(QStringLiteral("cloneID"), cloneID);
    reader.read(QStringLiteral("debugID"), debugID);
    reader.read(QStringLiteral("offsettime"), offsettime);
    reader.read(QStringLiteral("starttime"), starttime);
    reader.read(QStringLiteral("endtime"), endtime);
    reader.read(QStringLiteral("playtime"), playtime);
    position = pointRectFromText(pack.valueText(QStringLiteral("position")));
    reader.read(QStringLiteral("type"), type);
    reader.read(QStringLiteral("angle"), angle);
    reader.read(QStringLiteral("enableaudio"), enableaudio);
    reader.read(QStringLiteral("locked"), locked);
    reader.read(QStringLiteral("loop"), loop);
    reader.read(QStringLiteral("startAlpha"), startAlpha);
    reader.read(QStringLiteral("transparent"), transparent);
    reader.read(QStringLiteral("enableYCStretch"), enableYCStretch);
    reader.read(QStringLiteral("resourceid"), resourceid);
    reader.read(QStringLiteral("playMode"), playMode);
    reader.read(QStringLiteral("endMode"), endMode);
    reader.read(QStringLiteral("nextPlayResourceId"), nextPlayResourceId);
    reader.read(QStringLiteral("fBright"), fBright);
    reader.read(QStringLiteral("fSaturation"), fSaturation);
    reader.read(QStringLiteral("fContrast"), fContrast);
    reader.read(QStringLiteral("clipDown"), clipDown);
    reader.read(QStringLiteral("clipLeft"), clipLeft);
    reader.read(QStringLiteral("clipUp"), clipUp);
    reader.read(QStringLiteral("clipRight"), clipRight);
    reader.read(QStringLiteral("clipMode"), clipMode);
    reader.read(QStringLiteral("clipStretch"), clipStretch);
    reader.read(QStringLiteral("vMirror"), vMirror);
    reader.read(QStringLiteral("hMirror"), hMirror);
    reader.read(QStringLiteral("fAspect"), fAspect);
    reader.read(QStringLiteral("iVolume"), iVolume);
    reader.read(QStringLiteral("fAlpha"), fAlpha);
    reader.read(QStringLiteral("timeInterval"), timeInterval);
    reader.read(QStringLiteral("keepAspect"), keepAspect);
    reader.read(QStringLiteral("width"), width);
    reader.read(QStringLiteral("height"), height);
    reader.read(QStringLiteral("startPage"), startPage);
    reader.read(QStringLiteral("enableSpecifyStartPage"), enableSpecifyStartPage);
    reader.read(QStringLiteral("runtime_iCurrentPage"), runtime_iCurrentPage);
    reader.read(QStringLiteral("playCount"), playCount);
    reader.read(QStringLiteral("continueProgress"), continueProgress);
    reader.read(QStringLiteral("enableTimeCut"), enableTimeCut);
    reader.read(QStringLiteral("lotteryDisplayMode"), lotteryDisplayMode);
    reader.read(QStringLiteral("follow"), follow);
    reader.read(QStringLiteral("mainfile"), mainfile);
    reader.read(QStringLiteral("bOutputPage"), bOutputPage);
    reader.read(QStringLiteral("iOutPutPixSize"), iOutPutPixSize);
    reader.read(QStringLiteral("lostSigSrcState"), lostSigSrcState);
    reader.read(QStringLiteral("soundCard"), soundCard);
    soundChannelArray = channelsFromText(pack.valueText(QStringLiteral("soundChannelArray")));
    reader.read(QStringLiteral("bTimeCodeSnd"), bTimeCodeSnd);
    reader.read(QStringLiteral("llTimeCodeOffset"), llTimeCodeOffset);
    reader.read(QStringLiteral("bIndependentPlay"), bIndependentPlay);
    reader.read(QStringLiteral("fSpeed"), fSpeed);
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
    coverShapeFromEffectPacks(effects, coverShape);
}
