#include "programs/st_ProgramFileInfoStru.h"

#include "programs/OvEffectImage.h"

#include "programs/OvRecordBinding.h"

#include "safeobject/OvGuid.h"
#include "shell/st_MonitorInfoStru.h"

#include <QDataStream>

using OvRecordBinding::writeValue;

namespace {

const QString effectsName = QStringLiteral("Effects");
const QString timeEffectName = QStringLiteral("timeEffect");
// The two fields the pack keeps as text of their own form.
QVariant positionOut(const st_ProgramFileInfoStru &record)
{
    return QVariant(pointRectToText(record.position));
}
void positionIn(st_ProgramFileInfoStru &record, const QVariant &value)
{
    record.position = pointRectFromText(value.toString());
}
QVariant channelsOut(const st_ProgramFileInfoStru &record)
{
    return QVariant(st_ProgramFileInfoStru::channelsToText(record.soundChannelArray).toLatin1());
}
void channelsIn(st_ProgramFileInfoStru &record, const QVariant &value)
{
    record.soundChannelArray = st_ProgramFileInfoStru::channelsFromText(value.toString());
}

OvDataPack newEffects()
{
    OvDataPack pack;
    pack.setName(effectsName);
    return pack;
}

OvDataPack newTimeEffect()
{
    OvDataPack pack;
    pack.setName(timeEffectName);
    return pack;
}

} // namespace

st_ProgramFileInfoStru::st_ProgramFileInfoStru()
    : effects(newEffects())
    , timeEffect(newTimeEffect())
{
}

st_ProgramFileInfoStru::st_ProgramFileInfoStru(WithoutPacks)
    : effects(OvDataPack::nullHandle())
    , timeEffect(OvDataPack::nullHandle())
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
    // Every file item binds its whole record through one table.
    using Record = st_ProgramFileInfoStru;
    static const OvFieldTable fields =
        OvRecordBinding::FieldTable<Record>()
            .value<&Record::name>(QStringLiteral("name"))
            .value<&Record::guid>(QStringLiteral("guid"))
            .value<&Record::cloneID>(QStringLiteral("cloneID"))
            .value<&Record::debugID>(QStringLiteral("debugID"))
            .value<&Record::offsettime>(QStringLiteral("offsettime"))
            .value<&Record::starttime>(QStringLiteral("starttime"))
            .value<&Record::endtime>(QStringLiteral("endtime"))
            .value<&Record::playtime>(QStringLiteral("playtime"))
            .custom<positionOut, positionIn>(QStringLiteral("position"))
            .value<&Record::type>(QStringLiteral("type"))
            .value<&Record::angle>(QStringLiteral("angle"))
            .value<&Record::enableaudio>(QStringLiteral("enableaudio"))
            .value<&Record::locked>(QStringLiteral("locked"))
            .value<&Record::loop>(QStringLiteral("loop"))
            .value<&Record::startAlpha>(QStringLiteral("startAlpha"))
            .value<&Record::enableYCStretch>(QStringLiteral("enableYCStretch"))
            .value<&Record::resourceid>(QStringLiteral("resourceid"))
            .value<&Record::playMode>(QStringLiteral("playMode"))
            .value<&Record::endMode>(QStringLiteral("endMode"))
            .value<&Record::nextPlayResourceId>(QStringLiteral("nextPlayResourceId"))
            .value<&Record::fAspect>(QStringLiteral("fAspect"))
            .value<&Record::iVolume>(QStringLiteral("iVolume"))
            .value<&Record::fAlpha>(QStringLiteral("fAlpha"))
            .value<&Record::timeInterval>(QStringLiteral("timeInterval"))
            .value<&Record::keepAspect>(QStringLiteral("keepAspect"))
            .value<&Record::transparent>(QStringLiteral("transparent"))
            .value<&Record::width>(QStringLiteral("width"))
            .value<&Record::height>(QStringLiteral("height"))
            .value<&Record::startPage>(QStringLiteral("startPage"))
            .value<&Record::enableSpecifyStartPage>(QStringLiteral("enableSpecifyStartPage"))
            .value<&Record::playCount>(QStringLiteral("playCount"))
            .value<&Record::continueProgress>(QStringLiteral("continueProgress"))
            .value<&Record::enableTimeCut>(QStringLiteral("enableTimeCut"))
            .value<&Record::lotteryDisplayMode>(QStringLiteral("lotteryDisplayMode"))
            .value<&Record::follow>(QStringLiteral("follow"))
            .value<&Record::mainfile>(QStringLiteral("mainfile"))
            .value<&Record::bOutputPage>(QStringLiteral("bOutputPage"))
            .value<&Record::iOutPutPixSize>(QStringLiteral("iOutPutPixSize"))
            .value<&Record::lostSigSrcState>(QStringLiteral("lostSigSrcState"))
            .value<&Record::soundCard>(QStringLiteral("soundCard"))
            .custom<channelsOut, channelsIn>(QStringLiteral("soundChannelArray"))
            .value<&Record::bTimeCodeSnd>(QStringLiteral("bTimeCodeSnd"))
            .value<&Record::llTimeCodeOffset>(QStringLiteral("llTimeCodeOffset"))
            .value<&Record::runtime_llCurPos>(QStringLiteral("runtime_llCurPos"))
            .value<&Record::runtime_autoPlay>(QStringLiteral("runtime_autoPlay"))
            .value<&Record::fBright>(QStringLiteral("fBright"))
            .value<&Record::fSaturation>(QStringLiteral("fSaturation"))
            .value<&Record::fContrast>(QStringLiteral("fContrast"))
            .value<&Record::clipUp>(QStringLiteral("clipUp"))
            .value<&Record::clipDown>(QStringLiteral("clipDown"))
            .value<&Record::clipLeft>(QStringLiteral("clipLeft"))
            .value<&Record::clipRight>(QStringLiteral("clipRight"))
            .value<&Record::clipMode>(QStringLiteral("clipMode"))
            .value<&Record::clipStretch>(QStringLiteral("clipStretch"))
            .value<&Record::vMirror>(QStringLiteral("vMirror"))
            .value<&Record::hMirror>(QStringLiteral("hMirror"))
            .value<&Record::bIndependentPlay>(QStringLiteral("bIndependentPlay"))
            .value<&Record::fSpeed>(QStringLiteral("fSpeed"))
            .take();
    binder.bindFields(fields, this);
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
    if (timeEffect.isValid() && timeEffect.childCount() > 0)
        pack.appendChild(timeEffect.clone());
}

void st_ProgramFileInfoStru::fromPack(const OvDataPack &pack)
{
    *this = readFrom(pack);
}

st_ProgramFileInfoStru st_ProgramFileInfoStru::readFrom(const OvDataPack &pack)
{
    st_ProgramFileInfoStru record{WithoutPacks()};
    record.readKeys(pack);
    return record;
}

void st_ProgramFileInfoStru::readKeys(const OvDataPack &pack)
{
    OvRecordBinding::PackReader reader(pack);
    // The keys in the order the writer puts them, which the reader walks.
    reader.read(QStringLiteral("runtime_iCurrentPage"), runtime_iCurrentPage);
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
    position = pointRectFromText(reader.text(QStringLiteral("position")));
    reader.read(QStringLiteral("type"), type);
    reader.read(QStringLiteral("angle"), angle);
    reader.read(QStringLiteral("enableaudio"), enableaudio);
    reader.read(QStringLiteral("locked"), locked);
    reader.read(QStringLiteral("loop"), loop);
    reader.read(QStringLiteral("startAlpha"), startAlpha);
    reader.read(QStringLiteral("enableYCStretch"), enableYCStretch);
    reader.read(QStringLiteral("resourceid"), resourceid);
    reader.read(QStringLiteral("playMode"), playMode);
    reader.read(QStringLiteral("endMode"), endMode);
    reader.read(QStringLiteral("nextPlayResourceId"), nextPlayResourceId);
    reader.read(QStringLiteral("fAspect"), fAspect);
    reader.read(QStringLiteral("fBright"), fBright);
    reader.read(QStringLiteral("fSaturation"), fSaturation);
    reader.read(QStringLiteral("fContrast"), fContrast);
    reader.read(QStringLiteral("clipUp"), clipUp);
    reader.read(QStringLiteral("clipDown"), clipDown);
    reader.read(QStringLiteral("clipLeft"), clipLeft);
    reader.read(QStringLiteral("clipRight"), clipRight);
    reader.read(QStringLiteral("clipMode"), clipMode);
    reader.read(QStringLiteral("clipStretch"), clipStretch);
    reader.read(QStringLiteral("vMirror"), vMirror);
    reader.read(QStringLiteral("hMirror"), hMirror);
    reader.read(QStringLiteral("iVolume"), iVolume);
    reader.read(QStringLiteral("fAlpha"), fAlpha);
    reader.read(QStringLiteral("timeInterval"), timeInterval);
    reader.read(QStringLiteral("keepAspect"), keepAspect);
    reader.read(QStringLiteral("transparent"), transparent);
    reader.read(QStringLiteral("width"), width);
    reader.read(QStringLiteral("height"), height);
    reader.read(QStringLiteral("startPage"), startPage);
    reader.read(QStringLiteral("enableSpecifyStartPage"), enableSpecifyStartPage);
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
    soundChannelArray = channelsFromText(reader.text(QStringLiteral("soundChannelArray")));
    reader.read(QStringLiteral("bTimeCodeSnd"), bTimeCodeSnd);
    reader.read(QStringLiteral("llTimeCodeOffset"), llTimeCodeOffset);
    reader.read(QStringLiteral("bIndependentPlay"), bIndependentPlay);
    reader.read(QStringLiteral("fSpeed"), fSpeed);
    // The first "Effects" child (a pack without one gives an empty list) and
    // the first "timeEffect" child, found in one walk: every file of a
    // program that opens is read here, and asking for a missing child by
    // name would make a pack only to drop it.
    bool effectsRead = false;
    bool timeEffectRead = false;
    const int children = pack.childCount();
    for (int i = 0; i < children && !(effectsRead && timeEffectRead); ++i) {
        const OvDataPack child = pack.childAt(i);
        if (!effectsRead && child.name() == effectsName) {
            effects = child.clone();
            // Picture references of effects are local to the run that made
            // them: a loaded or received one is dropped, never followed.
            OvEffectImage::stripReferences(effects);
            effectsRead = true;
        } else if (!timeEffectRead && child.name() == timeEffectName) {
            timeEffect = child.clone();
            timeEffectRead = true;
        }
    }
    if (!effectsRead)
        effects = newEffects();
    effects.setName(effectsName);
    coverShapeFromEffectPacks(effects, coverShape);
    if (!timeEffectRead)
        timeEffect = newTimeEffect();
    timeEffect.setName(timeEffectName);
}
