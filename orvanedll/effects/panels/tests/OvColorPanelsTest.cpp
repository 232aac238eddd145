// The five colour panels on a placed clip with the real player core: what a
// list shows, a typed, picked or chosen colour written once and carried to
// the core's effect, a colour slider step that emits once, the border's
// opacity kept unless the colour brings an alpha, a cancel that changes
// nothing, unbound panels that write nothing, and the marquee's swatch strip.
#include "ColorPanelsTestSupport.h"

#include "effects/panels/OvBorderEffectPanelBody.h"
#include "effects/panels/OvColorFilterEffectPanelBody.h"
#include "effects/panels/OvMarqueeEffectBody.h"
#include "effects/panels/OvMatteEffectPanelBody.h"
#include "effects/panels/OvScreenblinkEffectPanelBody.h"

#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace ColorPanelsCases {

using namespace ColorPanelsTest;

struct Shown
{
    const char *control;
    double value;
};

struct Filling
{
    int type;
    QList<RenderEffectParam> params;
    std::vector<Shown> controls;
    const char *text;
    const char *swatch;
};

TEST_F(ColorPanelTest, AListShowsEachValueAtTheNearestStep)
{
    const std::vector<Filling> cases{
        {1, {P("r", 0.5f), P("g", 0.0f), P("b", 1.0f), P("range", 0.29f)},
         {{"slider_red", 128}, {"spin_red", 128}, {"slider_green", 0}, {"spin_blue", 255}, {"slider_rongcha", 29},
          {"dSpinBox_rongcha", 0.29}},
         "#8000ff", "background:rgb(128,0,255);"},
        {10, {P("border", 0.2f), P("color_r", 1.0f), P("color_g", 0.5f), P("color_b", 0.0f), P("color_a", 0.4f)},
         {{"slider_width", 20}, {"sb_W", 20}, {"slider_R", 255}, {"sb_R", 255}, {"slider_G", 128}, {"sb_G", 128},
          {"slider_B", 0}, {"slider_A", 40}, {"sb_A", 40}},
         "#ff8000", "background:rgb(255,128,0);"},
        {10, {P("border", 0.8f), P("color_r", 0.0f), P("color_g", 0.0f), P("color_b", 0.0f), P("color_a", 0.53f)},
         {{"slider_width", 50}, {"sb_W", 50}, {"slider_A", 53}},
         "#000000", "background:rgb(0,0,0);"},
        {19,
         {P("r", 0.5f), P("g", 1.0f), P("b", 0.0f), P("period", 37.9f), P("duration", 20), P("gradual", 80)},
         {{"slider_red", 128}, {"spin_green", 255}, {"slider_blue", 0}, {"slider_period", 37}, {"spin_period", 37},
          {"slider_durration", 20}, {"slider_gradual", 50}, {"spin_gradual", 50}},
         "#80ff00", "background:rgb(128,255,0);"},
        {30, {P("r", 0.0f), P("g", 0.0f), P("b", 0.0f)}, {}, "#7f7f7f", "background:rgb(127,127,127);"},
        {30, {P("r", 1.0f), P("g", -1.0f), P("b", -1.0f)}, {}, "#ff0000", "background:rgb(255,0,0);"},
    };
    for (const Filling &filling : cases) {
        SCOPED_TRACE(testing::Message() << "type " << filling.type << " " << filling.text);
        QList<RenderEffectParam> params = OvEffectPanelBase::defaultEffectParams(filling.type);
        for (const RenderEffectParam &param : filling.params)
            setEffectParamValue(params, param.name, param.value);
        OvEffectPanelBody *body = panelFor(filling.type, params);
        ASSERT_TRUE(body);
        for (const Shown &control : filling.controls)
            EXPECT_DOUBLE_EQ(shown(body, control.control), control.value) << control.control;
        EXPECT_EQ(colorText(body)->text(), QLatin1String(filling.text));
        EXPECT_EQ(swatchOf(body)->styleSheet(),
                  QStringLiteral("QToolTip{ border - image:none;}QPushButton{border:1px solid "
                                 "#939393;border-radius:2px;%1}")
                      .arg(QLatin1String(filling.swatch)));
        EXPECT_EQ(valueOf(body->getParams(), filling.params.at(0).name.toLatin1()), filling.params.at(0).value)
            << "the list is kept as it came";
    }
}

struct Typed
{
    int type;
    QList<RenderEffectParam> before;
    const char *text;
    int emits;
    std::vector<std::pair<const char *, float>> written;
    const char *textAfter;
    std::vector<Shown> controls;
};

TEST_F(ColorPanelTest, ATypedColourAppliesOnceAndReachesTheCoresEffect)
{
    const std::vector<Typed> cases{
        {1, {}, "red", 1, {{"r", 1.0f}, {"g", 0.0f}, {"b", 0.0f}}, "#ff0000",
         {{"slider_red", 255}, {"spin_red", 255}, {"slider_green", 0}, {"spin_blue", 0}}},
        {19, {}, "#ff0", 1, {{"r", 1.0f}, {"g", 1.0f}, {"b", 0.0f}}, "#ffff00",
         {{"slider_green", 255}, {"spin_blue", 0}}},
        // A colour name carries no alpha: the border's opacity stays.
        {10, {P("color_a", 0.4f)}, "red", 1, {{"color_r", 1.0f}, {"color_g", 0.0f}, {"color_a", 0.4f}}, "#ff0000",
         {{"slider_R", 255}, {"slider_A", 40}, {"sb_A", 40}}},
        // "#aarrggbb" does: 128 of 255 is an opacity of 50.
        {10, {P("color_a", 0.4f)}, "#80ff0000", 1, {{"color_r", 1.0f}, {"color_a", 0.5f}}, "#ff0000",
         {{"slider_A", 50}, {"sb_A", 50}}},
        {1, {P("r", 0.2f)}, "#ff00", 0, {{"r", 0.2f}}, "#ff00", {}},
        {10, {}, "abc", 0, {}, "abc", {}},
    };
    for (const Typed &typed : cases) {
        SCOPED_TRACE(testing::Message() << "type " << typed.type << " " << typed.text);
        QList<RenderEffectParam> params = OvEffectPanelBase::defaultEffectParams(typed.type);
        for (const RenderEffectParam &param : typed.before)
            setEffectParamValue(params, param.name, param.value);
        OvEffectPanelBody *body = panelFor(typed.type, params);
        ASSERT_TRUE(body);
        QSignalSpy changes(body, &OvEffectPanelBody::paramChanged);
        colorText(body)->setText(QLatin1String(typed.text));
        EXPECT_EQ(changes.count(), typed.emits);
        EXPECT_EQ(colorText(body)->text(), QLatin1String(typed.text)) << "the typist's text stays while typing";
        emit colorText(body)->editingFinished();
        EXPECT_EQ(colorText(body)->text(), QLatin1String(typed.textAfter)) << "and shows the colour's name after";
        EXPECT_EQ(changes.count(), typed.emits) << "finishing applies nothing again";
        turn();
        EXPECT_EQ(types(takeSent()).count(522), typed.emits) << "one modify command per colour";
        for (const auto &[key, value] : typed.written) {
            EXPECT_FLOAT_EQ(valueOf(body->getParams(), key).toFloat(), value) << key;
            EXPECT_FLOAT_EQ(valueOf(coreParams(typed.type), key).toFloat(), value) << key << " on the core";
        }
        for (const Shown &control : typed.controls)
            EXPECT_DOUBLE_EQ(shown(body, control.control), control.value) << control.control;
    }
}

TEST_F(ColorPanelTest, AColourTypedLetterByLetterIsNotRewrittenUnderTheTypist)
{
    OvEffectPanelBody *body = panelFor(1);
    ASSERT_TRUE(body);
    body->window()->show();
    QLineEdit *text = colorText(body);
    text->setFocus();
    QApplication::setActiveWindow(body->window());
    if (!text->hasFocus())
        GTEST_SKIP() << "no keyboard focus on this platform";
    text->clear();
    QTest::keyClicks(text, QStringLiteral("#ff0"));
    turn();
    EXPECT_EQ(text->text(), QStringLiteral("#ff0")) << "the refill after yellow keeps the typed text";
    QTest::keyClicks(text, QStringLiteral("000"));
    turn();
    EXPECT_EQ(text->text(), QStringLiteral("#ff0000"));
    EXPECT_FLOAT_EQ(valueOf(coreParams(1), "g").toFloat(), 0.0f) << "red, not the yellow on the way";
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(text->text(), QStringLiteral("#ff0000"));
}

TEST_F(ColorPanelTest, TheColourFilterAppliesTrimmedTextWhenEditingFinishes)
{
    auto *body = qobject_cast<OvColorFilterEffectPanelBody *>(panelFor(30));
    ASSERT_TRUE(body);
    QSignalSpy changes(body, &OvEffectPanelBody::paramChanged);
    colorText(body)->setText(QStringLiteral("  #00FF00 "));
    EXPECT_EQ(changes.count(), 0) << "not while typing";
    emit colorText(body)->editingFinished();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(colorText(body)->text(), QStringLiteral("  #00FF00 ")) << "the text stays as typed";
    EXPECT_FLOAT_EQ(valueOf(body->getParams(), "r").toFloat(), -1.0f);
    EXPECT_FLOAT_EQ(valueOf(body->getParams(), "g").toFloat(), 1.0f);
    EXPECT_FLOAT_EQ(valueOf(body->getParams(), "b").toFloat(), -1.0f);

    colorText(body)->setText(QStringLiteral("abc"));
    emit colorText(body)->editingFinished();
    EXPECT_EQ(changes.count(), 1) << "no colour, nothing written";

    body->onReciveColor(QStringLiteral("#0080ff"));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(colorText(body)->text(), QStringLiteral("#0080ff"));
    EXPECT_FLOAT_EQ(valueOf(body->getParams(), "r").toFloat(), -1.0f);
    EXPECT_FLOAT_EQ(valueOf(body->getParams(), "g").toFloat(), 256.0f / 255.0f - 1.0f);
    EXPECT_FLOAT_EQ(valueOf(body->getParams(), "b").toFloat(), 1.0f);
}

TEST(ColorFilterValues, EveryComponentComesBackAsItWent)
{
    for (int component = 0; component <= 255; ++component)
        EXPECT_EQ(OvColorFilterEffectPanelBody::componentOfValue(OvColorFilterEffectPanelBody::valueOfComponent(component)),
                  component);
    EXPECT_EQ(OvColorFilterEffectPanelBody::componentOfValue(0.0f), 127) << "the mid value";
    EXPECT_EQ(OvColorFilterEffectPanelBody::componentOfValue(3.0f), 255);
    EXPECT_EQ(OvColorFilterEffectPanelBody::componentOfValue(-3.0f), 0);
}

TEST(BorderOpacity, AlphaAndOpacityGoBothWaysToTheNearestStep)
{
    for (int opacity = 0; opacity <= 100; ++opacity)
        EXPECT_EQ(OvBorderEffectPanelBody::opacityOfAlpha(OvBorderEffectPanelBody::alphaOfOpacity(opacity)), opacity);
    EXPECT_EQ(OvBorderEffectPanelBody::alphaOfOpacity(40), 102);
    EXPECT_EQ(OvBorderEffectPanelBody::opacityOfAlpha(128), 50);
    EXPECT_EQ(OvBorderEffectPanelBody::opacityOfAlpha(255), 100);
}

struct Step
{
    int type;
    const char *slider;
    const char *spin;
    const char *key;
    const char *textAfter;
};

TEST_F(ColorPanelTest, AColourSliderStepEmitsOnceAndTheTextFollowsWithoutApplyingAgain)
{
    const std::vector<Step> steps{
        {1, "slider_red", "spin_red", "r", "#c80000"},
        {19, "slider_green", "spin_green", "g", "#00c800"},
        {10, "slider_R", "sb_R", "color_r", "#c80000"},
        {10, "slider_B", "sb_B", "color_b", "#0000c8"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(testing::Message() << "type " << step.type << " " << step.slider);
        QList<RenderEffectParam> params = OvEffectPanelBase::defaultEffectParams(step.type);
        for (const char *key : {"r", "g", "b", "color_r", "color_g", "color_b"})
            setEffectParamValue(params, QLatin1String(key), 0.0f);
        setEffectParamValue(params, QStringLiteral("color_a"), 0.4f);
        OvEffectPanelBody *body = panelFor(step.type, params);
        ASSERT_TRUE(body);
        QSignalSpy changes(body, &OvEffectPanelBody::paramChanged);
        body->findChild<QAbstractSlider *>(QLatin1String(step.slider))->setValue(200);
        EXPECT_EQ(changes.count(), 1);
        EXPECT_FLOAT_EQ(valueOf(body->getParams(), step.key).toFloat(), 200.0f / 255.0f);
        EXPECT_EQ(colorText(body)->text(), QLatin1String(step.textAfter)) << "after B as after R and G";
        EXPECT_TRUE(swatchOf(body)->styleSheet().contains(QStringLiteral("rgb(")));
        EXPECT_DOUBLE_EQ(shown(body, step.spin), 0) << "the twin waits for the effect";
        turn();
        EXPECT_EQ(types(takeSent()).count(522), 1);
        EXPECT_DOUBLE_EQ(shown(body, step.spin), 200);
        if (step.type == 10) {
            EXPECT_DOUBLE_EQ(shown(body, "slider_A"), 40) << "the opacity stays";
            EXPECT_FLOAT_EQ(valueOf(coreParams(10), "color_a").toFloat(), 0.4f);
        }
    }
}

TEST_F(ColorPanelTest, ASweepOfAColourSliderRunsOneCommandPerStep)
{
    QList<RenderEffectParam> params = OvEffectPanelBase::defaultEffectParams(1);
    setEffectParamValue(params, QStringLiteral("r"), 0.0f);
    OvEffectPanelBody *body = panelFor(1, params);
    ASSERT_TRUE(body);
    auto *slider = body->findChild<QAbstractSlider *>(QStringLiteral("slider_red"));
    for (int value = 1; value <= 255; ++value) {
        slider->setValue(value);
        turn();
    }
    EXPECT_EQ(types(takeSent()).count(522), 255);
    EXPECT_FLOAT_EQ(valueOf(coreParams(1), "r").toFloat(), 1.0f);
}

TEST_F(ColorPanelTest, TheDialogStartsFromTheShownColourAndACancelChangesNothing)
{
    {
        OvEffectPanelBody *body = panelFor(1, {P("r", 0.5f), P("g", 0.0f), P("b", 1.0f), P("range", 0.3f)});
        ASSERT_TRUE(body);
        DialogAnswer answer(QColor(10, 20, 30, 100));
        QSignalSpy changes(body, &OvEffectPanelBody::paramChanged);
        QTest::mouseClick(swatchOf(body), Qt::LeftButton);
        ASSERT_EQ(answer.starts.size(), 1);
        EXPECT_EQ(answer.starts.at(0), QColor(128, 0, 255));
        EXPECT_EQ(changes.count(), 1);
        EXPECT_EQ(colorText(body)->text(), QStringLiteral("#0a141e")) << "the alpha stays behind";
        EXPECT_FLOAT_EQ(valueOf(body->getParams(), "g").toFloat(), 20.0f / 255.0f);
    }
    for (const QColor &answerColour : {QColor(), QColor(0, 0, 255, 128)}) {
        SCOPED_TRACE(answerColour.isValid() ? "accepted" : "cancelled");
        OvEffectPanelBody *body = panelFor(
            10, {P("border", 0.1f), P("color_r", 1.0f), P("color_g", 0.5f), P("color_b", 0.0f), P("color_a", 0.4f)});
        ASSERT_TRUE(body);
        DialogAnswer answer(answerColour);
        QSignalSpy changes(body, &OvEffectPanelBody::paramChanged);
        QTest::mouseClick(swatchOf(body), Qt::LeftButton);
        ASSERT_EQ(answer.starts.size(), 1);
        EXPECT_EQ(answer.starts.at(0), QColor(255, 128, 0, 102)) << "the opacity as alpha";
        if (!answerColour.isValid()) {
            EXPECT_EQ(changes.count(), 0);
            EXPECT_DOUBLE_EQ(shown(body, "slider_A"), 40);
            EXPECT_FLOAT_EQ(valueOf(body->getParams(), "color_a").toFloat(), 0.4f);
            EXPECT_EQ(colorText(body)->text(), QStringLiteral("#ff8000"));
        } else {
            EXPECT_EQ(changes.count(), 1);
            EXPECT_DOUBLE_EQ(shown(body, "slider_A"), 50);
            EXPECT_FLOAT_EQ(valueOf(body->getParams(), "color_a").toFloat(), 0.5f);
            EXPECT_FLOAT_EQ(valueOf(body->getParams(), "color_b").toFloat(), 1.0f);
        }
        EXPECT_DOUBLE_EQ(shown(body, "slider_width"), 10);
    }
}

TEST_F(ColorPanelTest, PanelsOfAnUnboundFrameWriteNothing)
{
    DialogAnswer answer(Qt::red);
    for (int type : {1, 10, 19, 28, 30}) {
        SCOPED_TRACE(type);
        OvEffectPanelBase frame(type);
        OvEffectPanelBody *body = frame.body();
        ASSERT_TRUE(body);
        body->setParams(OvEffectPanelBase::defaultEffectParams(type));
        const QList<RenderEffectParam> before = body->getParams();
        QSignalSpy changes(body, &OvEffectPanelBody::paramChanged);
        if (QLineEdit *text = colorText(body)) {
            text->setText(QStringLiteral("#123456"));
            emit text->editingFinished();
            QTest::mouseClick(swatchOf(body), Qt::LeftButton);
        }
        for (QAbstractSlider *slider : body->findChildren<QAbstractSlider *>())
            slider->setValue(slider->maximum());
        for (const char *button : {"btn_Add", "btn_Clear"})
            if (auto *push = body->findChild<QPushButton *>(QLatin1String(button)))
                QTest::mouseClick(push, Qt::LeftButton);
        EXPECT_EQ(changes.count(), 0);
        EXPECT_EQ(flat(body->getParams()), flat(before));
    }
}

TEST(ColorRow, OffscreenThePipetteIsDisabledAndSaysWhy)
{
    for (int type : {1, 10, 19, 30}) {
        std::unique_ptr<OvEffectPanelBody> body(createEffectPanelBody(type));
        ASSERT_TRUE(body) << type;
        auto *pipette = body->findChild<OvUILIB::OvToolButton *>(QStringLiteral("btnPickColor"));
        ASSERT_TRUE(pipette) << type;
        EXPECT_FALSE(pipette->isEnabled());
        EXPECT_TRUE(pipette->toolTip().contains(QStringLiteral("X11"))) << qPrintable(pipette->toolTip());
        EXPECT_EQ(colorText(body.get())->text(), QStringLiteral("0"));
        EXPECT_EQ(swatchOf(body.get())->styleSheet(), OvEffectColorRow::initialSwatchStyle());
        EXPECT_EQ(pipette->size(), QSize(22, 22));
        EXPECT_EQ(swatchOf(body.get())->size(), QSize(20, 20));
    }
}

TEST_F(ColorPanelTest, TheMarqueeAddsClearsAndKeepsItsSwatchesForTheSameList)
{
    QList<RenderEffectParam> params = OvEffectPanelBase::defaultEffectParams(28);
    setEffectParamValue(params, QStringLiteral("colorList"), QString());
    auto *body = qobject_cast<OvMarqueeEffectBody *>(panelFor(28, params));
    ASSERT_TRUE(body);
    const QList<RenderEffectParam> others = body->getParams();
    QSignalSpy changes(body, &OvEffectPanelBody::paramChanged);
    auto *add = body->findChild<QPushButton *>(QStringLiteral("btn_Add"));
    {
        DialogAnswer red(Qt::red);
        QTest::mouseClick(add, Qt::LeftButton);
        EXPECT_EQ(red.starts, QList<QColor>{QColor(Qt::white)});
    }
    EXPECT_EQ(valueOf(body->getParams(), "colorList").toString(), QStringLiteral(",#ff0000"));
    for (const RenderEffectParam &param : others)
        if (param.name != QLatin1String("colorList"))
            EXPECT_EQ(valueOf(body->getParams(), param.name.toLatin1()), param.value)
                << "only colorList is written: " << qPrintable(param.name);
    turn();
    {
        DialogAnswer blue(QColor(0, 0, 255, 90));
        QTest::mouseClick(add, Qt::LeftButton);
    }
    EXPECT_EQ(valueOf(body->getParams(), "colorList").toString(), QStringLiteral(",#ff0000,#0000ff"));
    EXPECT_EQ(changes.count(), 2);
    const QList<QPushButton *> strip = body->swatches();
    ASSERT_EQ(strip.size(), 2);
    EXPECT_EQ(strip.at(1)->styleSheet(), OvMarqueeEffectBody::swatchStyle(Qt::blue));
    turn();
    EXPECT_EQ(types(takeSent()).count(522), 2);
    EXPECT_EQ(valueOf(coreParams(28), "colorList").toString(), QStringLiteral(",#ff0000,#0000ff"));
    EXPECT_EQ(body->swatches(), strip) << "the refill with the same list keeps the same swatches";

    setEffectParamValue(params, QStringLiteral("colorList"), QStringLiteral(",#ff0000,,zzz,#00ff00"));
    body->setParams(params);
    const QList<QPushButton *> rebuilt = body->swatches();
    ASSERT_EQ(rebuilt.size(), 2);
    EXPECT_EQ(rebuilt.at(0)->styleSheet(), OvMarqueeEffectBody::swatchStyle(Qt::red));
    EXPECT_EQ(rebuilt.at(1)->styleSheet(), OvMarqueeEffectBody::swatchStyle(Qt::green));
    body->setParams(params);
    EXPECT_EQ(body->swatches(), rebuilt);

    QTest::mouseClick(body->findChild<QPushButton *>(QStringLiteral("btn_Clear")), Qt::LeftButton);
    EXPECT_TRUE(body->swatches().isEmpty());
    EXPECT_EQ(valueOf(body->getParams(), "colorList").toString(), QString());
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(ColorPanelTest, TheMarqueeDirectionReadsTrueAsAnticlockwise)
{
    QList<RenderEffectParam> params = OvEffectPanelBase::defaultEffectParams(28);
    setEffectParamValue(params, QStringLiteral("clockwise"), true);
    setEffectParamValue(params, QStringLiteral("period"), 0);
    setEffectParamValue(params, QStringLiteral("singleLength"), 1500);
    OvEffectPanelBody *body = panelFor(28, params);
    ASSERT_TRUE(body);
    auto *clockwise = body->findChild<OvUILIB::OvToolButton *>(QStringLiteral("radio_S"));
    auto *anticlockwise = body->findChild<OvUILIB::OvToolButton *>(QStringLiteral("radio_N"));
    EXPECT_TRUE(anticlockwise->isChecked());
    EXPECT_FALSE(clockwise->isChecked());
    EXPECT_DOUBLE_EQ(shown(body, "slider_speed"), 1) << "clamped";
    EXPECT_DOUBLE_EQ(shown(body, "spin_length"), 1000) << "clamped";
    QSignalSpy changes(body, &OvEffectPanelBody::paramChanged);
    QTest::mouseClick(clockwise, Qt::LeftButton);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(valueOf(body->getParams(), "clockwise"), QVariant(false));
}

} // namespace ColorPanelsCases
