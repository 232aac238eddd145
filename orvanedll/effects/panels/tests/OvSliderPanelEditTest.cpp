// Moving a control of a bound slider panel: the key it writes with its value
// type, one paramChanged and one modify command, the twin following only
// once the effect's new list comes back, and the value on the player core's
// effect; restore and the clip panel's units.
#include "SliderPanelsTestSupport.h"

#include "effects/panels/OvClipEffectPanelBody.h"

#include <gtest/gtest.h>

namespace SliderPanelEditCases {

using namespace SliderPanelsTest;

struct Edit
{
    int type;
    const char *control;
    double to;
    const char *key;
    QVariant stored;
};

TEST_F(SliderPanelTest, EachControlWritesItsKeyWithItsTypeOnceAndTheTwinFollowsTheEffect)
{
    const std::vector<Edit> edits{
        {18, "slider_sampleSpeed", 3, "sampleSpeed", QVariant(0.3f)},
        {17, "slider_centery", 53, "centery", QVariant(0.53f)},
        {16, "spin_sampleSpeed", 59, "sampleSpeed", QVariant(0.59f)},
        {14, "spin_r", -25, "r", QVariant(-0.25f)},
        {25, "slider_BH", -40, "saturation", QVariant(0.3f)},
        {25, "spin_L", 100, "bright", QVariant(1.0f)},
        {29, "spin_RTG", 40, "p2_g", QVariant(0.4f)},
        {24, "slider_Feather", 40, "feather", QVariant(0.4f)},
        {11, "slider_Banjing", 30, "radius", QVariant(0.3f)},
        {11, "doubleSpin_shualing", 1.5, "amount", QVariant(1.5)},
        {12, "slider_angle", -90, "angle", QVariant(-90)},
        {20, "slider_period", 20, "period", QVariant(3500.0f)},
        {20, "spin_x", 7, "x", QVariant(0.07f)},
        {15, "slider_feather", 100, "featheramount", QVariant(0.05f)},
        {15, "doubleSpin_mag", 3.25, "mag", QVariant(3.25)},
        {3, "checkBox_H", 1, "bx", QVariant(true)},
        {13, "slider_CenterX", 37, "centerx", QVariant(0.37f)},
        {13, "spin_AngleIn", 25, "angleIn", QVariant(25)},
        {9, "spin_ph", 4, "ph", QVariant(0.25f)},
        {9, "slider_pv", 3, "pv", QVariant(1.0f / 3.0f)},
        {9, "slider_width", 50, "width", QVariant(0.5f)},
        {23, "slider_blend", 40, "blend", QVariant(0.4f)},
        {21, "slider_period", 0, "period", QVariant(5500.0f)},
        {21, "spin_period", 50, "period", QVariant(500.0f)},
        {21, "dSpinBox_intensity", 0.35, "intensity", QVariant(0.35)},
        {21, "slider_intensity", 35, "intensity", QVariant(0.35f)},
        {27, "slider_Size", 150, "size", QVariant(1.5f)},
        {27, "spin_g_3", 1.5, "size", QVariant(1.5)},
        {27, "slider_angle", 30, "angle", QVariant(30)},
        {27, "spin_diatance", 30, "distance", QVariant(30)},
        {27, "slider_r", 255, "r", QVariant(1.0f)},
        {31, "slider_Speed", 70, "period", QVariant(70)},
    };
    for (const Edit &edit : edits) {
        SCOPED_TRACE(testing::Message() << "type " << edit.type << " " << edit.control);
        OvProgramFileItem *clip = clipWith(edit.type);
        OvEffectPanelBase *frame = frameOf(edit.type);
        ASSERT_TRUE(frame && frame->body());
        OvEffectPanelBody *body = frame->body();
        QWidget *widget = control(body, edit.control);
        ASSERT_TRUE(widget);
        ASSERT_NE(shown(widget), edit.to) << "the move changes the control";
        QWidget *twin = twinOf(widget);
        const double twinBefore = twin ? shown(twin) : 0;
        QSignalSpy changes(body, &OvEffectPanelBody::paramChanged);

        move(widget, edit.to);
        EXPECT_EQ(changes.count(), 1);
        const RenderEffectParam *written = entry(body->getParams(), QLatin1String(edit.key));
        ASSERT_TRUE(written);
        EXPECT_EQ(written->value.userType(), edit.stored.userType()) << written->value.typeName();
        EXPECT_EQ(written->value, edit.stored) << written->value.toString().toStdString();
        if (twin)
            EXPECT_EQ(shown(twin), twinBefore) << "the twin waits for the effect";

        turn();
        EXPECT_EQ(types(takeSent()), QList<int>{522}) << "one modify command, relayed to the peers";
        const RenderEffectParam *applied = entry(effectOf(clip, edit.type)->getParams(), QLatin1String(edit.key));
        ASSERT_TRUE(applied);
        EXPECT_NEAR(applied->value.toDouble(), edit.stored.toDouble(), 1e-6) << "the effect holds the value";
        EXPECT_EQ(shown(widget), edit.to);
        // A double spin box shows the slider's step in hundredths.
        const double twinShows = qobject_cast<QDoubleSpinBox *>(twin)     ? edit.to / 100
                                 : qobject_cast<QDoubleSpinBox *>(widget) ? edit.to * 100
                                                                          : edit.to;
        if (twin)
            EXPECT_NEAR(shown(twin), twinShows, 1e-9) << "the twin shows the effect's new value";
    }
}

TEST_F(SliderPanelTest, OneDirectionChoiceWritesAxisAndSenseWithOneChange)
{
    struct Choice
    {
        int index;
        int rollWay;
        bool clockwise;
    };
    OvProgramFileItem *clip = clipWith(31);
    OvEffectPanelBody *body = frameOf(31)->body();
    auto *combo = qobject_cast<QComboBox *>(control(body, "comboBox"));
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->currentIndex(), 0) << "the host's default scrolls leftward";
    for (const Choice &choice : {Choice{2, 2, true}, Choice{1, 1, false}, Choice{3, 2, false}, Choice{0, 1, true}}) {
        QSignalSpy changes(body, &OvEffectPanelBody::paramChanged);
        combo->setCurrentIndex(choice.index);
        EXPECT_EQ(changes.count(), 1) << choice.index;
        EXPECT_EQ(entry(body->getParams(), QStringLiteral("rollWay"))->value, QVariant(choice.rollWay));
        EXPECT_EQ(entry(body->getParams(), QStringLiteral("clockwise"))->value, QVariant(choice.clockwise));
        turn();
        EXPECT_EQ(types(takeSent()), QList<int>{522});
        EXPECT_EQ(effectOf(clip, 31)->getParams().at(0).value.toInt(), choice.rollWay);
        EXPECT_EQ(combo->currentIndex(), choice.index) << "refilling does not choose again";
    }
}

// Typing into a double spin box writes once the entry is finished; typing
// into an int spin box writes at every keystroke.
TEST_F(SliderPanelTest, TypingWritesAtEachKeyOnlyWhereTheSpinBoxTracksTheKeyboard)
{
    clipWith(15);
    OvEffectPanelBody *magnify = frameOf(15)->body();
    auto *mag = qobject_cast<QDoubleSpinBox *>(control(magnify, "doubleSpin_mag"));
    QSignalSpy changes(magnify, &OvEffectPanelBody::paramChanged);
    mag->setFocus();
    mag->selectAll();
    QTest::keyClicks(mag, QStringLiteral("3.25"));
    EXPECT_EQ(changes.count(), 0) << "no write while typing";
    QTest::keyClick(mag, Qt::Key_Return);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(entry(magnify->getParams(), QStringLiteral("mag"))->value, QVariant(3.25));
    turn();

    clipWith(27);
    OvEffectPanelBody *shadow = frameOf(27)->body();
    auto *angle = qobject_cast<QSpinBox *>(control(shadow, "spin_angle"));
    QList<QVariant> written;
    const QMetaObject::Connection watch = QObject::connect(
        shadow, &OvEffectPanelBody::paramChanged, shadow,
        [&] { written << entry(shadow->getParams(), QStringLiteral("angle"))->value; });
    angle->setFocus();
    angle->selectAll();
    QTest::keyClicks(angle, QStringLiteral("45"));
    QObject::disconnect(watch);
    EXPECT_EQ(written, (QList<QVariant>{QVariant(4), QVariant(45)}));
}

// Restore brings back the type's defaults on every slider panel, the three
// whose restore used to do nothing (HSLA, mirror, offset) included.
TEST_F(SliderPanelTest, RestoreGivesEveryPanelItsTypesDefaults)
{
    for (int type : {25, 3, 23, 18, 27, 9}) {
        SCOPED_TRACE(type);
        OvProgramFileItem *clip = clipWith(type);
        OvEffectPanelBase *frame = frameOf(type);
        QList<RenderEffectParam> changed = OvEffectPanelBase::defaultEffectParams(type);
        for (RenderEffectParam &param : changed)
            param.value = param.value.userType() == QMetaType::Bool ? QVariant(!param.value.toBool())
                                                                    : QVariant(param.value.toDouble() / 2 + 0.01);
        modify(clip, type, changed);
        ASSERT_NE(valuesOf(frame->body()->getParams()), valuesOf(OvEffectPanelBase::defaultEffectParams(type)));
        QTest::mouseClick(frame->restoreButton(), Qt::LeftButton);
        turn();
        EXPECT_EQ(types(takeSent()), QList<int>{522});
        EXPECT_EQ(valuesOf(effectOf(clip, type)->getParams()), valuesOf(OvEffectPanelBase::defaultEffectParams(type)));
        EXPECT_EQ(valuesOf(frame->body()->getParams()), valuesOf(OvEffectPanelBase::defaultEffectParams(type)));
    }
}

QList<RenderEffectParam> clipList(float up, float left, int mode, bool stretch = false)
{
    return {P("stretch", stretch), P("up", up), P("down", 0.0f), P("left", left), P("right", 0.0f), P("mode", mode)};
}

TEST_F(SliderPanelTest, ClipShowsMarginsInPerCentOrInPixelsOfTheFilesSize)
{
    OvProgramFileItem *clip = sizedClipWith(26, 1920, 1080);
    OvEffectPanelBody *body = frameOf(26)->body();
    modify(clip, 26, clipList(0.125f, 0.29f, 1));
    EXPECT_EQ(shown(control(body, "radio_Rate")), 1);
    EXPECT_EQ(shown(control(body, "slider_Top")), 13);
    EXPECT_DOUBLE_EQ(shown(control(body, "spin_Top")), 12.5);
    EXPECT_EQ(shown(control(body, "slider_Left")), 29);
    EXPECT_EQ(qobject_cast<QDoubleSpinBox *>(control(body, "spin_Top"))->decimals(), 4);

    modify(clip, 26, clipList(0.5f, 0.1f, 2));
    EXPECT_EQ(shown(control(body, "radio_Pixel")), 1);
    EXPECT_EQ(shown(control(body, "slider_Left")), 192);
    EXPECT_EQ(shown(control(body, "spin_Left")), 192);
    EXPECT_EQ(shown(control(body, "spin_Top")), 540);
    EXPECT_EQ(qobject_cast<QAbstractSlider *>(control(body, "slider_Left"))->maximum(), 1920);
    EXPECT_EQ(qobject_cast<QAbstractSlider *>(control(body, "slider_Top"))->maximum(), 1080);

    QList<RenderEffectParam> noMode = clipList(0.5f, 0.1f, 0);
    noMode.removeLast();
    modify(clip, 26, noMode);
    EXPECT_EQ(shown(control(body, "radio_Pixel")), 1) << "a list without a unit counts pixels";
}

TEST_F(SliderPanelTest, ClipMarginsInPixelsWriteFractionsOfTheFilesSize)
{
    OvProgramFileItem *clip = sizedClipWith(26, 1920, 1080);
    OvEffectPanelBody *body = frameOf(26)->body();
    modify(clip, 26, clipList(0.0f, 0.1f, 2));
    QSignalSpy changes(body, &OvEffectPanelBody::paramChanged);
    move(control(body, "slider_Left"), 480);
    EXPECT_EQ(entry(body->getParams(), QStringLiteral("left"))->value, QVariant(0.25f));
    move(control(body, "spin_Top"), 540);
    EXPECT_EQ(entry(body->getParams(), QStringLiteral("up"))->value, QVariant(0.5));
    move(control(body, "btnCutStretch"), 0);
    EXPECT_EQ(entry(body->getParams(), QStringLiteral("stretch"))->value, QVariant(true));
    EXPECT_EQ(changes.count(), 3);
    turn();
    const QList<RenderEffectParam> applied = effectOf(clip, 26)->getParams();
    EXPECT_NEAR(entry(applied, QStringLiteral("left"))->value.toDouble(), 0.25, 1e-6);
    EXPECT_NEAR(entry(applied, QStringLiteral("up"))->value.toDouble(), 0.5, 1e-6);
    EXPECT_TRUE(entry(applied, QStringLiteral("stretch"))->value.toBool());
}

TEST_F(SliderPanelTest, SwitchingTheClipUnitRunsOneModifyAndShowsTheSameMargins)
{
    OvProgramFileItem *clip = sizedClipWith(26, 1920, 1080);
    auto *body = qobject_cast<OvClipEffectPanelBody *>(frameOf(26)->body());
    ASSERT_TRUE(body);
    modify(clip, 26, clipList(0.25f, 0.1f, 1));
    EXPECT_EQ(shown(control(body, "slider_Left")), 10);
    QSignalSpy changes(body, &OvEffectPanelBody::paramChanged);
    QTest::mouseClick(control(body, "radio_Pixel"), Qt::LeftButton);
    EXPECT_EQ(changes.count(), 0) << "the switch runs its own command";
    EXPECT_EQ(body->clipMode(), 2);
    EXPECT_EQ(shown(control(body, "slider_Left")), 192);
    EXPECT_EQ(shown(control(body, "spin_Top")), 270);
    turn();
    EXPECT_EQ(types(takeSent()), QList<int>{522});
    EXPECT_EQ(entry(effectOf(clip, 26)->getParams(), QStringLiteral("mode"))->value.toInt(), 2);
    EXPECT_NEAR(entry(effectOf(clip, 26)->getParams(), QStringLiteral("left"))->value.toDouble(), 0.1, 1e-6);

    QTest::mouseClick(control(body, "radio_Rate"), Qt::LeftButton);
    turn();
    EXPECT_EQ(types(takeSent()), QList<int>{522});
    EXPECT_EQ(body->clipMode(), 1);
    EXPECT_EQ(shown(control(body, "slider_Left")), 10);
    EXPECT_DOUBLE_EQ(shown(control(body, "spin_Top")), 25.0);
}

TEST_F(SliderPanelTest, AClipOfUnknownSizeShowsPerCentAndOffersNoPixels)
{
    for (const QSize &size : {QSize(0, 1080), QSize(1920, 0)}) {
        OvProgramFileItem *clip = sizedClipWith(26, size.width(), size.height());
        auto *body = qobject_cast<OvClipEffectPanelBody *>(frameOf(26)->body());
        modify(clip, 26, clipList(0.25f, 0.1f, 2));
        EXPECT_FALSE(body->showsPixels());
        EXPECT_EQ(shown(control(body, "radio_Rate")), 1);
        EXPECT_FALSE(control(body, "radio_Pixel")->isEnabled());
        EXPECT_FALSE(control(body, "radio_Pixel")->toolTip().isEmpty()) << "the window says why";
        EXPECT_EQ(shown(control(body, "slider_Left")), 10);
        move(control(body, "slider_Top"), 50);
        const QVariant up = entry(body->getParams(), QStringLiteral("up"))->value;
        EXPECT_EQ(up, QVariant(0.5f)) << "a finite fraction, never a division by no size";
        turn();
        takeSent();
    }
}

TEST_F(SliderPanelTest, AClipPanelWhoseFileIsGoneSwitchesNothing)
{
    OvProgramFileItem *clip = sizedClipWith(26, 1920, 1080);
    auto *body = qobject_cast<OvClipEffectPanelBody *>(frameOf(26)->body());
    modify(clip, 26, clipList(0.25f, 0.1f, 1));
    OvEffectPanelBase *frame = frameOf(26);
    bind(nullptr);
    frame->setProgramFileItem(clip);
    const auto held = std::find_if(files.begin(), files.end(), [clip](const auto &file) { return file.get() == clip; });
    ASSERT_NE(held, files.end());
    std::shared_ptr<OvProgramFileItem> taken = layer->takeFile(clip);
    files.erase(held);
    taken.reset();
    turn();
    takeSent();
    QSignalSpy changes(body, &OvEffectPanelBody::paramChanged);
    QTest::mouseClick(control(body, "radio_Pixel"), Qt::LeftButton);
    move(control(body, "btnCutStretch"), 0);
    move(control(body, "slider_Top"), 40);
    turn();
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(body->clipMode(), 1);
}

// On the page at its narrowest (341 px, a 1024 x 768 screen) every slider
// panel fits without pushing the page wider; at a wide page its sliders
// take their full 160 px.
TEST_F(SliderPanelTest, EveryPanelFitsThePageAtItsNarrowest)
{
    OvProgramFileItem *clip = clipWith(sliderPanelTypes().first());
    for (int type : sliderPanelTypes().mid(1))
        ASSERT_TRUE(OvProgramFileEffects::executeAddEffectOfType(clip, type, OvEffectPanelBase::defaultEffectParams(type)));
    turn();
    QWidget *viewport = ui().scrollAreaWidgetContents->parentWidget();
    for (int width : {341, 533}) {
        stack->resize(width, 900);
        turn();
        for (int type : sliderPanelTypes()) {
            OvEffectPanelBase *frame = frameOf(type);
            ASSERT_TRUE(frame && frame->isVisible()) << type;
            EXPECT_LE(frame->minimumSizeHint().width(), viewport->width()) << type << " at " << width;
            if (width == 533)
                for (auto *slider : frame->findChildren<OvSlider *>())
                    EXPECT_EQ(slider->width(), 160) << type << " " << qPrintable(slider->objectName());
        }
    }
}

} // namespace SliderPanelEditCases
