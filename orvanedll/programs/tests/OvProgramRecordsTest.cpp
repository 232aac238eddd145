// The program, layer, file and replace records: key order of the writers and
// of the bindings, run-time keys kept out of saved forms, round trips through
// the pack, its XML and data-stream forms, the values of missing and
// unreadable keys, the corner and channel texts, and the effects child.
#include "../../media/tests/MediaTestSupport.h"

#include "programs/st_ProgramFileInfoStru.h"
#include "programs/st_ProgramFileReplaceStru.h"
#include "programs/st_ProgramInfoStru.h"
#include "programs/st_ProgramLayerInfoStru.h"
#include "programs/OvRecordBinding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace MediaTest;

namespace {

const QString noGuid = QStringLiteral("{nullptr_guid}");

QStringList runtimeKeysOf(const OvDataPack &pack)
{
    QStringList keys;
    for (const auto &entry : pack.runtimeValues())
        keys.append(entry.key);
    return keys;
}

st_ProgramFileInfoStru filledFile()
{
    st_ProgramFileInfoStru file;
    file.type = 0x80;
    file.width = 1280;
    file.height = 720;
    file.angle = 12.5f;
    file.fAspect = 1.75f;
    file.iVolume = 55.5f;
    file.fAlpha = 0.25f;
    file.fBright = -0.5f;
    file.fContrast = 0.125f;
    file.fSaturation = 0.75f;
    file.clipUp = 4;
    file.clipDown = 8;
    file.clipLeft = 16;
    file.clipRight = 32;
    file.clipMode = 2;
    file.clipStretch = false;
    file.hMirror = true;
    file.vMirror = true;
    file.name = QStringLiteral("片头 <intro> & \"cut\"");
    file.guid = QStringLiteral("{4f1c2a3b-0000-4000-8000-00000000abcd}");
    file.resourceid = QStringLiteral("{4f1c2a3b-0000-4000-8000-00000000beef}");
    file.position = corners({10, 20, 650, 20, 650, 380, 10, 380});
    file.cloneID = QStringLiteral("{clone}");
    file.debugID = QStringLiteral("{debug}");
    file.starttime = 1500;
    file.endtime = 9000000000LL;   // beyond 32 bits
    file.offsettime = 250;
    file.playtime = 4000;
    file.runtime_autoPlay = true;
    file.runtime_llCurPos = 777;
    file.fSpeed = 2.0f;
    file.enableaudio = true;
    file.loop = true;
    file.locked = true;
    file.startAlpha = false;
    file.keepAspect = true;
    file.transparent = false;
    file.bIndependentPlay = true;
    file.lostSigSrcState = 2;
    file.timeInterval = 3000;
    file.startPage = 4;
    file.enableSpecifyStartPage = true;
    file.runtime_iCurrentPage = 6;
    file.playCount = 3;
    file.continueProgress = true;
    file.mainfile = true;
    file.lotteryDisplayMode = 1;
    file.follow = true;
    file.bOutputPage = true;
    file.iOutPutPixSize = 50;
    file.endMode = 3;
    file.playMode = 2;
    file.nextPlayResourceId = QStringLiteral("{next}");
    file.enableTimeCut = true;
    file.enableYCStretch = false;
    file.soundCard = 1;
    file.soundChannelArray = QBitArray(10);
    file.soundChannelArray.setBit(1);
    file.soundChannelArray.setBit(9);
    file.bTimeCodeSnd = true;
    file.llTimeCodeOffset = -40;
    OvDataPack effect;
    effect.setName(QStringLiteral("effect"));
    effect.setValue(QStringLiteral("type"), QStringLiteral("2"));
    file.effects.appendChild(effect);
    return file;
}

// A record's saved form: what a project file keeps of it.
OvDataPack written(const st_ProgramFileInfoStru &file)
{
    OvDataPack pack;
    pack.setName(QStringLiteral("file"));
    file.toPack(pack);
    return pack;
}

} // namespace

TEST(ProgramFileRecord, WriterKeepsItsOrderAndRuntimeKeysOutOfTheValues)
{
    const st_ProgramFileInfoStru file = filledFile();
    const OvDataPack pack = written(file);
    const QStringList keys = keysOf(pack);
    EXPECT_EQ(keys.size(), 56);
    EXPECT_EQ(keys.mid(0, 9), QStringList({"name", "guid", "cloneID", "debugID", "offsettime", "starttime",
                                            "endtime", "playtime", "position"}));
    EXPECT_EQ(keys.mid(32, 3), QStringList({"iVolume", "fAlpha", "timeInterval"}));
    EXPECT_EQ(keys.last(), QStringLiteral("fSpeed"));
    for (const QString &key : keys)
        EXPECT_FALSE(key.startsWith(QLatin1String("runtime_"))) << key.toStdString();
    EXPECT_EQ(runtimeKeysOf(pack), QStringList({"runtime_iCurrentPage", "runtime_llCurPos", "runtime_autoPlay"}));
    EXPECT_EQ(pack.value(QStringLiteral("iVolume")).userType(), int(QMetaType::Float));
    EXPECT_EQ(pack.value(QStringLiteral("endtime")).userType(), int(QMetaType::LongLong));
    ASSERT_EQ(pack.childCount(), 1);
    EXPECT_EQ(pack.firstChild().name(), QStringLiteral("Effects"));
    EXPECT_FALSE(pack.firstChild().isSame(file.effects)) << "the effects are copied, not shared";
}

TEST(ProgramFileRecord, RoundTripsThroughEveryStoredForm)
{
    const st_ProgramFileInfoStru original = filledFile();
    const OvDataPack pack = written(original);
    for (const StoredForm &form : storedForms) {
        SCOPED_TRACE(form.name);
        st_ProgramFileInfoStru read;
        read.fromPack(form.through(pack));
        // Written again, the saved keys and the effects come back the same.
        EXPECT_TRUE(written(read).compare(pack));
        EXPECT_EQ(read.iVolume, 55.5f);
        EXPECT_EQ(read.endtime, 9000000000LL);
        EXPECT_EQ(read.soundChannelArray, original.soundChannelArray);
        EXPECT_EQ(read.position.pt[2].x, 650.0);
        EXPECT_EQ(read.effects.childCount(), 1);
    }
    // Run-time values travel in the live pack and in the stream, never in XML.
    st_ProgramFileInfoStru live;
    live.fromPack(pack);
    EXPECT_EQ(live.runtime_llCurPos, 777);
    EXPECT_TRUE(live.runtime_autoPlay);
    EXPECT_EQ(live.runtime_iCurrentPage, 6);
    st_ProgramFileInfoStru saved;
    saved.fromPack(throughXml(pack));
    EXPECT_EQ(saved.runtime_llCurPos, 0);
    EXPECT_FALSE(saved.runtime_autoPlay);
    EXPECT_EQ(saved.runtime_iCurrentPage, 1);
}

// The reader walks the pack in its own order and searches where the orders
// part: a pack in any order, with keys missing between the ones it holds,
// reads as the written one.
TEST(ProgramFileRecord, KeysInAnyOrderReadAsTheWrittenOnes)
{
    const OvDataPack pack = written(filledFile());
    const QStringList keys = keysOf(pack);
    struct Order
    {
        const char *name;
        std::function<QStringList()> keys;
    };
    const Order orders[] = {
        {"reversed", [&] { return QStringList(keys.rbegin(), keys.rend()); }},
        {"pairs swapped",
         [&] {
             QStringList swapped = keys;
             for (int i = 0; i + 1 < swapped.size(); i += 2)
                 swapped.swapItemsAt(i, i + 1);
             return swapped;
         }},
        {"every third left out", [&] {
             QStringList some;
             for (int i = 0; i < keys.size(); ++i)
                 if (i % 3 != 1)
                     some.append(keys.at(i));
             return some;
         }}};
    for (const Order &order : orders) {
        SCOPED_TRACE(order.name);
        OvDataPack shuffled;
        for (const QString &key : order.keys())
            shuffled.setValue(key, pack.value(key));
        shuffled.appendChild(pack.firstChild().clone());
        st_ProgramFileInfoStru read;
        read.fromPack(throughXml(shuffled));
        st_ProgramFileInfoStru expected;
        expected.fromPack(throughXml(pack));
        for (const QString &key : keys) {
            const bool kept = shuffled.contains(key);
            if (!kept && key == QLatin1String("guid"))
                continue;   // a file without one is given a new one
            EXPECT_EQ(written(read).valueText(key), kept ? written(expected).valueText(key)
                                                         : written(st_ProgramFileInfoStru()).valueText(key))
                << key.toStdString();
        }
    }
}

TEST(ProgramFileRecord, MissingKeysReadAsTheConstructedRecord)
{
    OvDataPack pack;
    pack.setValue(QStringLiteral("name"), QStringLiteral("only a name"));
    st_ProgramFileInfoStru read;
    read.fromPack(pack);
    const st_ProgramFileInfoStru fresh;
    EXPECT_EQ(read.name, QStringLiteral("only a name"));
    EXPECT_FALSE(read.guid.isEmpty());
    st_ProgramFileInfoStru second;
    second.fromPack(pack);
    EXPECT_NE(read.guid, second.guid) << "each file read without a GUID gets its own";
    EXPECT_EQ(read.cloneID, noGuid);
    EXPECT_EQ(read.debugID, noGuid);
    EXPECT_EQ(read.iVolume, 100.0f) << "a missing volume must not mute the file";
    EXPECT_EQ(read.fAlpha, 1.0f);
    EXPECT_EQ(read.fSpeed, 1.0f);
    EXPECT_EQ(read.playCount, 1);
    EXPECT_EQ(read.timeInterval, 10000);
    EXPECT_EQ(read.startPage, 1);
    EXPECT_EQ(read.runtime_iCurrentPage, 1);
    EXPECT_EQ(read.iOutPutPixSize, 100);
    EXPECT_TRUE(read.startAlpha);
    EXPECT_TRUE(read.transparent);
    EXPECT_TRUE(read.enableYCStretch);
    EXPECT_TRUE(read.clipStretch);
    for (const DPOINT &point : read.position.pt) {
        EXPECT_EQ(point.x, 0.0);
        EXPECT_EQ(point.y, 0.0);
    }
    EXPECT_TRUE(read.soundChannelArray.isEmpty());
    EXPECT_EQ(read.effects.childCount(), 0);
    EXPECT_EQ(read.effects.name(), QStringLiteral("Effects"));
    // Reading into a used record forgets what it held.
    st_ProgramFileInfoStru used = filledFile();
    used.fromPack(pack);
    EXPECT_EQ(used.iVolume, fresh.iVolume);
    EXPECT_EQ(used.effects.childCount(), 0);
}

TEST(ProgramFileRecord, VolumeHeldAsTextReadsWithItsDecimals)
{
    struct Case
    {
        QVariant stored;
        float volume;
    };
    const Case cases[] = {
        {QStringLiteral("80"), 80.0f},
        {QStringLiteral("55.5"), 55.5f},
        {QStringLiteral("0"), 0.0f},
        {QStringLiteral("loud"), 100.0f},   // not a number: the default, not silence
        {QVariant(42), 42.0f},
        {QVariant(12.25), 12.25f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        OvDataPack pack;
        pack.setValue(QStringLiteral("iVolume"), c.stored);
        st_ProgramFileInfoStru read;
        read.fromPack(pack);
        EXPECT_EQ(read.iVolume, c.volume);
    }
}

// A value stored with the null flag (what a damaged or crafted pack can
// carry) holds no data: it reads as a missing key, and a GUID that gives no
// text is made anew while everything else of the file is kept.
TEST(ProgramFileRecord, ValuesWithoutDataReadAsMissing)
{
    const st_ProgramFileInfoStru source = filledFile();
    const QVariant cases[] = {QVariant(QVariant::String), QVariant(QString()), QStringLiteral("  "),
                              QVariant(QVariant::Int)};
    for (const QVariant &badGuid : cases) {
        SCOPED_TRACE(badGuid.typeName());
        OvDataPack pack;
        source.toPack(pack);
        pack.setValue(QStringLiteral("guid"), badGuid);
        pack.setValue(QStringLiteral("iVolume"), QVariant(QVariant::Double));
        pack.setValue(QStringLiteral("startPage"), QVariant(QVariant::Int));
        st_ProgramFileInfoStru read;
        read.fromPack(throughStream(pack));
        EXPECT_FALSE(read.guid.trimmed().isEmpty());
        EXPECT_NE(read.guid, source.guid);
        EXPECT_EQ(read.iVolume, 100.0f) << "a volume without data must not mute the file";
        EXPECT_EQ(read.startPage, 1);
        EXPECT_EQ(read.name, source.name);
        EXPECT_EQ(read.resourceid, source.resourceid);
        EXPECT_EQ(read.endtime, source.endtime);
        EXPECT_EQ(read.effects.childCount(), source.effects.childCount());
        OvDataPack again;
        read.toPack(again);
        st_ProgramFileInfoStru reread;
        reread.fromPack(throughStream(again));
        EXPECT_EQ(reread.guid, read.guid) << "the new GUID is kept from then on";
    }
}

// Texts (what XML gives back) are read without going through QVariant's
// conversion: every number and switch must still read exactly as QVariant
// reads it, and a text that is no number must still leave the default.
template <class T>
void expectReadAsVariantReads(const QString &text, T fallback)
{
    QVariant copy(text);
    const bool variantConverts = copy.convert(qMetaTypeId<T>());
    bool converted = true;
    const T read = OvRecordBinding::convertedOr<T>(QVariant(text), fallback, &converted);
    EXPECT_EQ(converted, variantConverts) << qPrintable(text);
    const T expected = copy.value<T>();
    if constexpr (std::is_floating_point_v<T>) {
        if (variantConverts && std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(read)) << qPrintable(text);
            return;
        }
    }
    if (variantConverts)
        EXPECT_EQ(read, expected) << qPrintable(text);
    else
        EXPECT_EQ(read, fallback) << qPrintable(text);
}

TEST(ProgramFileRecord, TextsReadAsQVariantConvertsThem)
{
    const QString texts[] = {"",     "0",     "1",      "-7",    " 12 ", "12abc",      "3.5",        "-0.25",
                             "1e40", "1e-3",  "nan",    "inf",   "0x10", "9999999999", "2147483648", "false",
                             "FALSE", "False", "true",  "no",    "00",   "+4",         "1,5",        " ",
                             "-",     "+",     "--3",    "-0",    "007",  "123456789012345678", "1234567890123456789",
                             "-9223372036854775808", "9223372036854775808", "\u0663",
                             // Fractions as the writers store them, and near misses of that form.
                             "0.1", "0.5", "100", "0.30000000000000004", "16777217.5", "-0.0", "1.", ".5", "-.5",
                             "1.2.3", "1.00000005960464477539062500001", "0.333333333333333333333333333333",
                             "0.000000000000000000000000000001", "340282356779733661637539395458142568448",
                             "3402823567797336616375393954581.5", "1.5 ", "\u0661.5",
                             // Switches spelt in other cases and near misses of "false".
                             "fAlSe", "falsE", "fals", "falsee", "fa1se", "f@lse", "fal\u017Fe", "FAL\u0405E",
                             "\u0192alse",
                             // Fractions of up to fifteen digits and just over.
                             "123456789012345", "1234567890.12345", "0.00000000000001", "0.000000000000001",
                             "999999999999999.9", "-0.000001", "0.100000000000000", "1.7976931348623157",
                             "16777216.5", "0.1000000000000001", "-99999.999999999"};
    for (const QString &text : texts) {
        expectReadAsVariantReads<bool>(text, true);
        expectReadAsVariantReads<int>(text, 42);
        expectReadAsVariantReads<qint64>(text, 42);
        expectReadAsVariantReads<float>(text, 4.5f);
        expectReadAsVariantReads<double>(text, 4.5);
    }
}

TEST(ProgramFileRecord, PositionTextRoundsAndNeedsEightParts)
{
    struct Case
    {
        const char *text;
        double firstX, firstY, lastY;
    };
    const Case cases[] = {
        {"1,2,3,4,5,6,7", 0, 0, 0},
        {"1,2,3,4,5,6,7,8", 1, 2, 8},
        {"1,2,3,4,5,6,7,8,9", 1, 2, 8},
        {"1.5,,3,4,5,6,7,8", 1.5, 0, 8},
        {"", 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        OvDataPack pack;
        pack.setValue(QStringLiteral("position"), QString::fromLatin1(c.text));
        st_ProgramFileInfoStru read;
        read.fromPack(pack);
        EXPECT_EQ(read.position.pt[0].x, c.firstX);
        EXPECT_EQ(read.position.pt[0].y, c.firstY);
        EXPECT_EQ(read.position.pt[3].y, c.lastY);
    }
    st_ProgramFileInfoStru file;
    file.position = corners({10.6, 20.4, 30, 0, 30, 40, 0, 40});
    EXPECT_TRUE(written(file).valueText(QStringLiteral("position")).startsWith(QLatin1String("11,20,30,")));
    st_ProgramFileReplaceStru entry;
    entry.prRect = file.position;
    OvDataPack pack;
    entry.toPack(pack);
    EXPECT_TRUE(pack.valueText(QStringLiteral("prRectStr")).startsWith(QLatin1String("10.6,20.4,30,")));
}

TEST(ProgramFileRecord, ChannelTextsRoundTripAndRejectGarbage)
{
    QBitArray channels(17);
    channels.setBit(0);
    channels.setBit(16);
    EXPECT_EQ(st_ProgramFileInfoStru::channelsFromText(st_ProgramFileInfoStru::channelsToText(channels)), channels);
    EXPECT_EQ(st_ProgramFileInfoStru::channelsFromText(st_ProgramFileInfoStru::channelsToText(QBitArray())),
              QBitArray());
    // A bit count far beyond the bytes that follow must not be trusted.
    const QString truncated = QString::fromLatin1(QByteArray("\x00\x01\x00\x00\x01", 5).toBase64());
    EXPECT_TRUE(st_ProgramFileInfoStru::channelsFromText(truncated).isEmpty());
    EXPECT_TRUE(st_ProgramFileInfoStru::channelsFromText(QStringLiteral("!!not base64!!")).isEmpty());
}

TEST(ProgramFileRecord, FirstEffectsChildIsTaken)
{
    OvDataPack pack;
    OvDataPack other;
    other.setName(QStringLiteral("Other"));
    pack.appendChild(other);
    for (int marker : {1, 2}) {
        OvDataPack effects;
        effects.setName(QStringLiteral("Effects"));
        OvDataPack effect;
        effect.setValue(QStringLiteral("marker"), marker);
        effects.appendChild(effect);
        pack.appendChild(effects);
    }
    st_ProgramFileInfoStru read;
    read.fromPack(pack);
    ASSERT_EQ(read.effects.childCount(), 1);
    EXPECT_EQ(read.effects.firstChild().value(QStringLiteral("marker")).toInt(), 1);
    // The record owns a copy: changing it leaves the pack alone.
    read.effects.clearChildren();
    EXPECT_EQ(pack.childAt(1).childCount(), 1);
}

// The effects and the key-frame effects are the first direct children of
// their names, in whichever order they come; one nested deeper or missing
// is not taken, and the pack read is left as it was.
TEST(ProgramFileRecord, EffectsAndTimeEffectAreTheFirstChildrenOfTheirNames)
{
    const auto named = [](const char *name, int marker) {
        OvDataPack pack;
        pack.setName(QString::fromLatin1(name));
        OvDataPack item;
        item.setValue(QStringLiteral("marker"), marker);
        pack.appendChild(item);
        return pack;
    };
    struct Layout
    {
        const char *name;
        std::vector<std::pair<const char *, int>> children;
        int effectsMarker;      // 0: an empty effects list
        int timeEffectMarker;   // 0: no key-frame effects
    };
    const Layout layouts[] = {
        {"effects, then key frames", {{"Effects", 1}, {"timeEffect", 2}}, 1, 2},
        {"key frames, then effects", {{"timeEffect", 2}, {"Effects", 1}}, 1, 2},
        {"each twice", {{"timeEffect", 3}, {"Effects", 1}, {"Effects", 4}, {"timeEffect", 5}}, 1, 3},
        {"key frames only", {{"Other", 9}, {"timeEffect", 2}}, 0, 2},
        {"effects only", {{"Effects", 1}, {"Other", 9}}, 1, 0},
        {"neither", {{"Other", 9}}, 0, 0},
    };
    for (const Layout &layout : layouts) {
        SCOPED_TRACE(layout.name);
        OvDataPack pack;
        for (const auto &[name, marker] : layout.children)
            pack.appendChild(named(name, marker));
        st_ProgramFileInfoStru read;
        read.fromPack(pack);
        EXPECT_EQ(read.effects.name(), QStringLiteral("Effects"));
        EXPECT_EQ(read.timeEffect.name(), QStringLiteral("timeEffect"));
        ASSERT_EQ(read.effects.childCount(), layout.effectsMarker ? 1 : 0);
        if (layout.effectsMarker)
            EXPECT_EQ(read.effects.firstChild().value(QStringLiteral("marker")).toInt(), layout.effectsMarker);
        ASSERT_EQ(read.timeEffect.childCount(), layout.timeEffectMarker ? 1 : 0);
        if (layout.timeEffectMarker)
            EXPECT_EQ(read.timeEffect.firstChild().value(QStringLiteral("marker")).toInt(), layout.timeEffectMarker);
        EXPECT_EQ(pack.childCount(), int(layout.children.size()));
        EXPECT_FALSE(read.timeEffect.parent().isSame(pack)) << "the record keeps copies";
    }
    // Key frames inside the effects list are not the file's own.
    OvDataPack nested;
    OvDataPack effects = named("Effects", 1);
    effects.appendChild(named("timeEffect", 2));
    nested.appendChild(effects);
    st_ProgramFileInfoStru read;
    read.fromPack(nested);
    EXPECT_EQ(read.timeEffect.childCount(), 0);
}

TEST(ProgramFileRecord, BindingServesKeysInOrderAndConvertsWhatItIsGiven)
{
    st_ProgramFileInfoStru file = filledFile();
    OvDataBinder binder;
    file.bindTo(binder);
    OvDataPack pack = binder.pack();
    pack.refreshBoundValues(false);
    const QStringList keys = keysOf(pack);
    EXPECT_EQ(keys.size(), 56);
    EXPECT_EQ(keys.mid(0, 3), QStringList({"name", "guid", "cloneID"}));
    EXPECT_EQ(keys.last(), QStringLiteral("fSpeed"));
    EXPECT_EQ(runtimeKeysOf(pack), QStringList({"runtime_llCurPos", "runtime_autoPlay"}));
    EXPECT_EQ(pack.value(QStringLiteral("iVolume")).userType(), int(QMetaType::Float));

    struct Case
    {
        const char *key;
        QVariant given;
        std::function<double()> field;
        double expected;
    };
    const Case cases[] = {
        {"type", QStringLiteral("not a number"), [&] { return file.type; }, 0},
        {"fAlpha", QStringLiteral("dim"), [&] { return file.fAlpha; }, 0},
        {"starttime", QStringLiteral("soon"), [&] { return double(file.starttime); }, 0},
        {"starttime", QStringLiteral("1234"), [&] { return double(file.starttime); }, 1234},
        {"iVolume", QStringLiteral("62.5"), [&] { return file.iVolume; }, 62.5},
        {"playCount", 7, [&] { return file.playCount; }, 7},
        {"lostSigSrcState", 3.0, [&] { return file.lostSigSrcState; }, 3},
        {"loop", false, [&] { return file.loop; }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        pack.setValue(QLatin1String(c.key), c.given);
        EXPECT_EQ(c.field(), c.expected);
    }
    pack.setValue(QStringLiteral("position"), QStringLiteral("1,2,3,4,5,6,7,8"));
    EXPECT_EQ(file.position.pt[3].y, 8.0);
    pack.setValue(QStringLiteral("soundChannelArray"),
                  st_ProgramFileInfoStru::channelsToText(QBitArray(3, true)).toLatin1());
    EXPECT_EQ(file.soundChannelArray, QBitArray(3, true));
}

TEST(ProgramRecord, WriterAndBindingOrders)
{
    st_ProgramInfoStru program;
    program.guid = QStringLiteral("{program}");
    program.runtime_progress = 1200;
    OvDataPack written;
    program.toPack(written);
    EXPECT_EQ(keysOf(written), QStringList({"name", "guid", "from", "duration", "loop", "enable", "alpha",
                                            "brightness", "contrast", "saturation", "eclosion", "volume",
                                            "insertOffset", "bIsW6"}));
    EXPECT_EQ(runtimeKeysOf(written), QStringList({"runtime_bAutoPlay", "runtime_progress"}));
    EXPECT_EQ(written.runtimeValue(QStringLiteral("runtime_progress")).toLongLong(), 1200);
    EXPECT_EQ(written.valueText(QStringLiteral("from")), noGuid);
    EXPECT_EQ(written.valueText(QStringLiteral("name")), QStringLiteral("节目1"));

    OvDataBinder binder;
    program.bindTo(binder);
    OvDataPack bound = binder.pack();
    bound.refreshBoundValues(false);
    EXPECT_EQ(keysOf(bound), QStringList({"name", "guid", "from", "duration", "loop", "enable", "alpha",
                                          "brightness", "contrast", "saturation", "eclosion", "volume",
                                          "insertOffset", "bIsW6"}));
    EXPECT_EQ(runtimeKeysOf(bound), QStringList({"runtime_bAutoPlay", "runtime_progress"}));
    // Attaching a saved program hands its keys to the fields.
    OvDataPack saved = throughXml(written);
    saved.setValue(QStringLiteral("name"), QStringLiteral("Show"));
    saved.setValue(QStringLiteral("eclosion"), QStringLiteral("0.5"));
    st_ProgramInfoStru target;
    OvDataBinder targetBinder;
    target.bindTo(targetBinder);
    targetBinder.attach(saved);
    EXPECT_EQ(target.name, QStringLiteral("Show"));
    EXPECT_EQ(target.guid, QStringLiteral("{program}"));
    EXPECT_EQ(target.eclosion, 0.5f);
    EXPECT_EQ(target.runtime_progress, 0) << "a saved program holds no play position";
}

TEST(LayerRecord, RoundTripsAndMissingKeysReadAsANewLayer)
{
    st_ProgramLayerInfoStru layer;
    layer.enable = false;
    layer.select = true;
    layer.mute = true;
    layer.lock = true;
    layer.visible = false;
    layer.guid = QStringLiteral("{layer}");
    layer.name = QStringLiteral("字幕");
    layer.height = 48;
    OvDataPack pack;
    layer.toPack(pack);
    EXPECT_EQ(keysOf(pack), QStringList({"guid", "enable", "mute", "lock", "select", "visible", "name", "height"}));
    for (const StoredForm &form : storedForms) {
        SCOPED_TRACE(form.name);
        st_ProgramLayerInfoStru read;
        read.fromPack(form.through(pack));
        OvDataPack again;
        read.toPack(again);
        EXPECT_TRUE(again.compare(pack));
    }
    st_ProgramLayerInfoStru empty = layer;
    empty.fromPack(OvDataPack());
    EXPECT_TRUE(empty.enable);
    EXPECT_TRUE(empty.visible);
    EXPECT_FALSE(empty.lock) << "a layer pack that does not say locked is not locked";
    EXPECT_FALSE(empty.mute);
    EXPECT_FALSE(empty.select);
    EXPECT_EQ(empty.name, QStringLiteral("图层1"));
    EXPECT_EQ(empty.height, 32);
    EXPECT_TRUE(empty.guid.isEmpty());
}

TEST(ReplaceRecord, RoundTripsExactCorners)
{
    st_ProgramFileReplaceStru entry;
    entry.fileID = QStringLiteral("{file}");
    entry.newID = QStringLiteral("{media}");
    entry.layerID = QStringLiteral("{layer}");
    entry.prRect = corners({0.25, 1.5, 100.125, 1.5, 100.125, 50.75, 0.25, 50.75});
    OvDataPack pack;
    entry.toPack(pack);
    EXPECT_EQ(keysOf(pack), QStringList({"fileID", "newID", "layerID", "prRectStr"}));
    st_ProgramFileReplaceStru read;
    read.fromPack(throughXml(pack));
    EXPECT_EQ(read.fileID, entry.fileID);
    EXPECT_EQ(read.newID, entry.newID);
    EXPECT_EQ(read.layerID, entry.layerID);
    EXPECT_EQ(read.prRect.pt[2].x, 100.125);
    EXPECT_EQ(read.prRect.pt[3].y, 50.75);
}
