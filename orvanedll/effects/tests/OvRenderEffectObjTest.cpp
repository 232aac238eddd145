// The render effect object on a player whose effect instances record their
// calls: the core instance made under the table's core name and given back
// with one Release, values stored by name and pushed with the stored value
// types, the cover's inverted "reverse", pictures handed over as pictures,
// the misses, and the effect pack it writes and binds.
#include "EffectTestSupport.h"

#include "stage/OvRenderEffectObj.h"

#include "programs/OvEffectImage.h"

#include "datapack/OvDataPack.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

using EffectTest::RecordedEffectTest;

namespace {

constexpr int Cover = 2;
constexpr int Mirror = 3;
constexpr int Border = 10;
constexpr int Blur = 18;

QString setParamCall(const QString &name, int type, const QString &text)
{
    return QStringLiteral("SetParam(%1,%2,%3)").arg(name).arg(type).arg(text);
}

QStringList valuesOf(const OvRenderEffectObj &effect)
{
    QStringList values;
    for (const RenderEffectParam &param : effect.getParams())
        values << QStringLiteral("%1=%2").arg(param.name, param.value.toString());
    return values;
}

QString xmlOf(const OvDataPack &pack)
{
    QString text;
    QXmlStreamWriter writer(&text);
    OvDataPack::writeXml(writer, pack);
    return text;
}

OvDataPack packOfXml(const QString &text)
{
    OvDataPack pack;
    QXmlStreamReader reader(text);
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    OvDataPack::readXml(pack, reader);
    return pack;
}

} // namespace

TEST_F(RecordedEffectTest, SetParamsStoresByNameAndPushesEveryStoredValueWithItsOwnType)
{
    struct Case
    {
        const char *what;
        QList<RenderEffectParam> given;
        bool push;
        QStringList stored;
        QStringList pushed;
    };
    const QString b = QStringLiteral("border"), r = QStringLiteral("color_r"), a = QStringLiteral("color_a");
    const QStringList defaults{"border=0.05", "color_r=1", "color_g=1", "color_b=1", "color_a=1"};
    const Case cases[] = {
        {"another order", {{a, 0.5}, {b, 0.2}}, true,
         {"border=0.2", "color_r=1", "color_g=1", "color_b=1", "color_a=0.5"},
         {setParamCall(b, 0, "0.2"), setParamCall(r, 0, "1"), setParamCall("color_g", 0, "1"),
          setParamCall("color_b", 0, "1"), setParamCall(a, 0, "0.5")}},
        {"a longer list with a name the effect lacks", {{b, 0.3}, {QStringLiteral("width"), 9}, {r, 0}}, true,
         {"border=0.3", "color_r=0", "color_g=1", "color_b=1", "color_a=1"},
         {setParamCall(b, 0, "0.3"), setParamCall(r, 0, "0"), setParamCall("color_g", 0, "1"),
          setParamCall("color_b", 0, "1"), setParamCall(a, 0, "1")}},
        {"a shorter list keeps the rest", {{r, 0.25}}, false,
         {"border=0.05", "color_r=0.25", "color_g=1", "color_b=1", "color_a=1"}, {}},
        {"a slider's float goes in its fewest digits", {{b, 0.35f}}, true,
         {"border=" + QVariant(0.35f).toString(), "color_r=1", "color_g=1", "color_b=1", "color_a=1"},
         {setParamCall(b, 0, "0.35"), setParamCall(r, 0, "1"), setParamCall("color_g", 0, "1"),
          setParamCall("color_b", 0, "1"), setParamCall(a, 0, "1")}},
        // A list from a file or a peer may name a key twice: the first
        // counts, as every lookup (and every panel) reads the first.
        {"a name given twice in the effect's order", {{b, 0.1}, {b, 0.9}, {QStringLiteral("color_g"), 0.5}}, false,
         {"border=0.1", "color_r=1", "color_g=0.5", "color_b=1", "color_a=1"}, {}},
        {"a name given twice, again at its own place", {{r, 0.2}, {r, 0.8}}, true,
         {"border=0.05", "color_r=0.2", "color_g=1", "color_b=1", "color_a=1"},
         {setParamCall(b, 0, "0.05"), setParamCall(r, 0, "0.2"), setParamCall("color_g", 0, "1"),
          setParamCall("color_b", 0, "1"), setParamCall(a, 0, "1")}},
        {"an int given stays a float to the core", {{b, 1}}, true,
         {"border=1", "color_r=1", "color_g=1", "color_b=1", "color_a=1"},
         {setParamCall(b, 0, "1"), setParamCall(r, 0, "1"), setParamCall("color_g", 0, "1"),
          setParamCall("color_b", 0, "1"), setParamCall(a, 0, "1")}},
    };
    for (const Case &c : cases) {
        OvRenderEffectObj effect(Border);
        ASSERT_EQ(valuesOf(effect), defaults);
        calls().clear();
        effect.setParams(c.given, c.push);
        EXPECT_EQ(valuesOf(effect), c.stored) << c.what;
        EXPECT_EQ(calls(), c.pushed) << c.what;
    }
}

TEST_F(RecordedEffectTest, WithoutACoreInstanceTheValuesAreStillKept)
{
    loader.recorder.ready = false;
    OvRenderEffectObj effect(Border);
    EXPECT_EQ(effect.effCore(), nullptr);
    effect.setParams({{QStringLiteral("border"), 0.4}}, true);
    EXPECT_EQ(valuesOf(effect).first(), QStringLiteral("border=0.4")) << "what the user set is what is saved";
    EXPECT_EQ(calls(), QStringList{"Create(Border)"}) << "no parameter reaches a core that is not there";
}

TEST_F(RecordedEffectTest, TheCoverSendsItsReverseFlagTheOtherWayRound)
{
    struct Case { int type; const char *name; QString sent; };
    const Case cases[] = {{Cover, "reverse", "false"}, {Mirror, "bx", "true"}};
    for (const Case &c : cases) {
        OvRenderEffectObj effect(c.type);
        calls().clear();
        effect.setParam({QLatin1String(c.name), true});
        EXPECT_EQ(calls(), QStringList{setParamCall(QLatin1String(c.name), 1, c.sent)}) << c.type;
        EXPECT_FALSE(effect.getParam(QLatin1String(c.name)).value.toBool()) << "setParam stores nothing";
    }
}

TEST_F(RecordedEffectTest, APictureGoesToTheCoreAsAPictureAndNumbersAreNoPictures)
{
    QImage red(4, 2, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0, 255));
    const std::shared_ptr<OvEffectImage> mask = OvEffectImage::make(red);
    OvRenderEffectObj effect(Cover);
    calls().clear();
    effect.setParams({{QStringLiteral("coverImage"), mask->handleText()}}, true);
    EXPECT_EQ(calls(), (QStringList{setParamCall("reverse", 1, "true"), "SetCoverImage(4x2,0 0 255 255)"}))
        << "blue, green, red, alpha in memory";

    // An address in a text (a project file, a peer) is never read.
    calls().clear();
    const auto address = reinterpret_cast<quintptr>(red.constBits());
    effect.setParams({{QStringLiteral("coverImage"), QString::number(address)}}, true);
    EXPECT_EQ(calls(), QStringList{setParamCall("reverse", 1, "true")});
}

TEST_F(RecordedEffectTest, AMissReturnsTheNullEntryAsACopy)
{
    OvRenderEffectObj effect(Blur);
    RenderEffectParam missed = effect.getParam(QStringLiteral("nothing"));
    EXPECT_EQ(missed.name, QStringLiteral("NULL"));
    EXPECT_EQ(missed.valueType, 1);
    EXPECT_EQ(missed.value, QVariant(0));
    missed.value = 7;
    EXPECT_EQ(effect.getParam(QStringLiteral("other")).value, QVariant(0)) << "a caller's write reaches no later miss";
    calls().clear();
    effect.setParam({QStringLiteral("nothing"), 1});
    EXPECT_TRUE(calls().isEmpty()) << "a name the effect lacks reaches no core";
}

TEST_F(RecordedEffectTest, TheInstanceIsMadeUnderTheCoreNameAndGivenBackWithOneRelease)
{
    auto effect = std::make_unique<OvRenderEffectObj>(Blur);
    EXPECT_EQ(effect->typeName(), QStringLiteral("Blur"));
    ASSERT_NE(effect->effCore(), nullptr);
    calls().clear();
    effect.reset();
    EXPECT_EQ(calls(), (QStringList{"Remove", "Release"}));
}

TEST_F(RecordedEffectTest, AnUnknownTypeMakesNoInstanceAndPacksOnlyItsName)
{
    OvRenderEffectObj effect(22);
    EXPECT_EQ(effect.effCore(), nullptr);
    EXPECT_TRUE(calls().isEmpty()) << "the core is not asked for an effect without a name";
    EXPECT_TRUE(effect.typeName().isEmpty());
    EXPECT_TRUE(effect.getParams().isEmpty());
    const OvDataPack pack = effect.makePack();
    EXPECT_EQ(pack.name(), QStringLiteral("effect"));
    EXPECT_TRUE(pack.values().isEmpty());
}

TEST_F(RecordedEffectTest, TheRowConstructorTakesTheCallersRow)
{
    const OvEffectRow row{32, QString(), QStringLiteral("scroll"), QStringLiteral("ScrollText"),
                          {{QStringLiteral("offset"), RenderEffectParam::Int, 0}}};
    OvRenderEffectObj effect(row);
    EXPECT_EQ(effect.type(), 32);
    EXPECT_EQ(effect.typeName(), QStringLiteral("ScrollText"));
    EXPECT_EQ(valuesOf(effect), QStringList{"offset=0"});
    EXPECT_EQ(calls().first(), QStringLiteral("Create(ScrollText)"));
}

TEST_F(RecordedEffectTest, ThePackHoldsNameTypeEnableAndTheParametersInListOrder)
{
    OvRenderEffectObj effect(Blur);
    effect.bindRenderRect(nullptr);
    EXPECT_EQ(xmlOf(effect.makePack()),
              QStringLiteral("<effect name=\"Blur\" type=\"18\" enable=\"true\" sampleSpeed=\"0.5\"/>"));

    const OvDataPack built = OvRenderEffectObj::getDataPackByParamPackage(Blur, {{QStringLiteral("sampleSpeed"), 0.25}});
    EXPECT_EQ(built.name(), QStringLiteral("effect"));
    EXPECT_FALSE(built.contains(QStringLiteral("name")));
    EXPECT_EQ(built.value(QStringLiteral("type")).toInt(), Blur);
    EXPECT_TRUE(built.value(QStringLiteral("enable")).toBool());
    QStringList keys;
    built.forEachValue([&keys](const QString &key, const QVariant &) { keys << key; });
    EXPECT_EQ(keys, (QStringList{"type", "enable", "sampleSpeed"}));
    EXPECT_EQ(built.value(QStringLiteral("sampleSpeed")).toDouble(), 0.25);
}

TEST_F(RecordedEffectTest, ASavedPackReadBackAndBoundGivesTheValuesBack)
{
    OvRenderEffectObj saved(Border);
    saved.bindRenderRect(nullptr);
    saved.setParams({{QStringLiteral("border"), 0.125}, {QStringLiteral("color_g"), 0.5}}, false);
    saved.setEffectEnabled(false);
    const OvDataPack read = packOfXml(xmlOf(saved.makePack()));

    OvRenderEffectObj opened(Border);
    opened.bindRenderRect(nullptr);
    calls().clear();
    opened.bind(read);
    EXPECT_EQ(valuesOf(opened), valuesOf(saved));
    EXPECT_FALSE(opened.getEffectEnabled());
    EXPECT_TRUE(calls().isEmpty()) << "binding pushes nothing";

    // From now on the pack reads the effect.
    opened.setParams({{QStringLiteral("color_b"), 0}}, false);
    EXPECT_EQ(read.value(QStringLiteral("color_b")).toDouble(), 0.0);
}

TEST_F(RecordedEffectTest, BindingNeverRetypesTheEffect)
{
    OvDataPack pack;
    pack.setName(QStringLiteral("someone"));
    pack.setValue(QStringLiteral("name"), QStringLiteral("Mosaic"));
    pack.setValue(QStringLiteral("type"), 9);
    pack.setValue(QStringLiteral("enable"), false);
    pack.setValue(QStringLiteral("sampleSpeed"), 0.75);
    OvRenderEffectObj effect(Blur);
    effect.bindRenderRect(nullptr);
    effect.bind(pack);
    EXPECT_EQ(pack.name(), QStringLiteral("effect"));
    EXPECT_EQ(effect.type(), Blur);
    EXPECT_EQ(effect.typeName(), QStringLiteral("Blur"));
    EXPECT_FALSE(effect.getEffectEnabled());
    EXPECT_EQ(valuesOf(effect), QStringList{"sampleSpeed=0.75"});
    EXPECT_EQ(pack.value(QStringLiteral("type")).toInt(), Blur) << "the pack says what the effect is";
}

TEST_F(RecordedEffectTest, ThePictureOfAnEffectIsNeverSavedInItsPack)
{
    const std::shared_ptr<OvEffectImage> strip = OvEffectImage::make(QImage(6, 1, QImage::Format_ARGB32));
    OvRenderEffectObj marquee(28);
    marquee.bindRenderRect(nullptr);
    OvDataPack pack = marquee.makePack();
    pack.setValue(QStringLiteral("coverImage"), QString());
    marquee.bind(pack);
    marquee.setParams({{QStringLiteral("coverImage"), strip->handleText()}}, false);
    EXPECT_EQ(pack.value(QStringLiteral("coverImage")).toString(), QString());
}
