// The slider panels as a frame makes them: their classes and control names,
// the value each control shows for a stored value (every read-back rounds
// to the nearest step), silent filling, and panels of an unbound frame.
#include "SliderPanelsTestSupport.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTranslator>

#include <gtest/gtest.h>

namespace SliderPanelFormCases {

using namespace SliderPanelsTest;

struct Form
{
    int type;
    const char *className;
    std::vector<const char *> controls;
};

TEST(SliderPanelForm, EachTypeHasItsPanelClassWithEveryNamedControl)
{
    const HostRows rows;
    const std::vector<Form> forms{
        {18, "OvBlurEffectPanelBody", {"slider_sampleSpeed", "spin_sampleSpeed", "label_2"}},
        {17, "OvBlurRadialEffectPanelBody", {"slider_centerx", "spin_centerx", "slider_centery", "spin_centery",
                                             "slider_sampleSpeed", "spin_sampleSpeed"}},
        {16, "OvBlurZoomEffectPanelBody", {"slider_centerx", "spin_centery", "spin_sampleSpeed"}},
        {14, "OvAdjustRGBEffectPanelBody", {"slider_r", "spin_r", "slider_g", "spin_g", "slider_b", "spin_b"}},
        {25, "OvHSLAEffectPanelBody", {"slider_L", "spin_L", "slider_BH", "spin_BH", "slider_DB", "spin_DB"}},
        {29, "OvSeniorRGBEffectPanelBody", {"spin_CeterR", "spin_CeterG", "spin_CeterB", "spin_LTR", "spin_RTG",
                                            "spin_LBB", "spin_RBB", "label_37"}},
        {26, "OvClipEffectPanelBody", {"btnCutStretch", "radio_Rate", "radio_Pixel", "slider_Top", "spin_Top",
                                       "slider_Bottom", "spin_Bottom", "slider_Left", "spin_Left", "slider_Right",
                                       "spin_Right"}},
        {24, "OvFeatherEffectPanelBody", {"slider_Feather", "spin_Feather"}},
        {11, "OvFisheyeEffectPanelBody", {"slider_centerx", "spin_centery", "slider_Banjing", "spin_Banjng",
                                          "slider_Shuliang", "doubleSpin_shualing"}},
        {12, "OvSwirlEffectPanelBody", {"slider_x", "spin_y", "slider_radius", "spin_radius", "slider_angle",
                                        "spin_angle"}},
        {20, "OvWaveEffectPanelBody", {"slider_period", "spin_period", "slider_x", "spin_y"}},
        {15, "OvMagnifyEffectPanelBody", {"slider_centerx", "spin_CX", "spin_CY", "slider_size", "slider_mag",
                                          "doubleSpin_mag", "slider_feather", "spin_feather"}},
        {3, "OvMirrorEffectPanelBody", {"checkBox_H", "checkBox_V"}},
        {13, "KaleidoscopeEffectPanelBody", {"slider_CenterX", "spin_CenterY", "slider_AngleIn", "spin_OffsetAngle"}},
        {9, "OvMosaicEffectPanelBody", {"slider_left", "spin_bottom", "slider_width", "spin_height", "slider_ph",
                                        "spin_pv"}},
        {23, "OvOffsetEffectPanelBody", {"slider_XOffset", "spin_YOffset", "slider_blend", "spin_blend"}},
        {21, "OvScaleshakeEffectPanelBody", {"slider_period", "spin_period", "slider_intensity",
                                             "dSpinBox_intensity"}},
        {27, "OvShadowEffectPanelBody", {"slider_r", "spin_g", "slider_A", "slider_Size", "spin_g_3", "spin_gram",
                                         "slider_angle", "slider_distance", "spin_diatance"}},
        {31, "OvLoopScrollEffectBody", {"comboBox", "slider_Speed", "spin_Speed"}},
    };
    ASSERT_EQ(int(forms.size()), sliderPanelTypes().size());
    for (const Form &form : forms) {
        OvEffectPanelBase frame(form.type);
        OvEffectPanelBody *body = frame.body();
        ASSERT_TRUE(body) << form.type;
        EXPECT_STREQ(body->metaObject()->className(), form.className);
        EXPECT_EQ(body->objectName(), QLatin1String(form.className));
        EXPECT_EQ(body->windowTitle(), QLatin1String(form.className));
        for (const char *name : form.controls)
            EXPECT_TRUE(control(body, name)) << form.className << " lacks " << name;
    }
}

struct Range
{
    int type;
    const char *control;
    double minimum;
    double maximum;
};

TEST(SliderPanelForm, ControlsSpanTheirRangesAndBlockCountsStartAtOne)
{
    const HostRows rows;
    const std::vector<Range> ranges{
        {18, "slider_sampleSpeed", 0, 100}, {14, "spin_g", -100, 100},     {25, "slider_DB", -100, 100},
        {29, "spin_RBG", -100, 100},        {11, "slider_Banjing", 0, 50}, {11, "slider_Shuliang", 0, 500},
        {11, "doubleSpin_shualing", 0, 5},  {12, "spin_angle", -7200, 7200}, {20, "spin_period", 0, 50},
        {15, "slider_size", 5, 50},         {15, "doubleSpin_mag", 1, 6},  {13, "slider_AngleIn", 0, 360},
        {9, "slider_ph", 1, 200},           {9, "spin_pv", 1, 200},        {21, "dSpinBox_intensity", 0, 1},
        {27, "slider_Size", 80, 200},       {27, "spin_g_3", 0.8, 2.0},    {27, "slider_angle", 0, 359},
        {27, "spin_diatance", 0, 200},      {31, "slider_Speed", 0, 100},
    };
    for (const Range &range : ranges) {
        OvEffectPanelBase frame(range.type);
        QWidget *widget = control(frame.body(), range.control);
        ASSERT_TRUE(widget) << range.control;
        double minimum = 0, maximum = 0;
        if (auto *slider = qobject_cast<QAbstractSlider *>(widget))
            minimum = slider->minimum(), maximum = slider->maximum();
        else if (auto *spin = qobject_cast<QSpinBox *>(widget))
            minimum = spin->minimum(), maximum = spin->maximum();
        else if (auto *spin = qobject_cast<QDoubleSpinBox *>(widget))
            minimum = spin->minimum(), maximum = spin->maximum();
        EXPECT_DOUBLE_EQ(minimum, range.minimum) << range.type << " " << range.control;
        EXPECT_DOUBLE_EQ(maximum, range.maximum) << range.type << " " << range.control;
    }
}

struct Shown
{
    int type;
    QList<RenderEffectParam> params;
    const char *control;
    double value;
};

// What a stored value shows: the nearest step, clamped to the control.
TEST(SliderPanelForm, AStoredValueShowsAsTheNearestStepOfEachControl)
{
    const HostRows rows;
    const std::vector<Shown> cases{
        {18, {P("sampleSpeed", 0.35f)}, "slider_sampleSpeed", 4},
        {18, {P("sampleSpeed", 0.3f)}, "spin_sampleSpeed", 3},
        {18, {P("sampleSpeed", 10.5f)}, "slider_sampleSpeed", 100},
        {17, {P("centerx", 0.505f)}, "slider_centerx", 51},
        {17, {P("centery", 0.53f)}, "spin_centery", 53},
        {16, {P("sampleSpeed", 0.59f)}, "spin_sampleSpeed", 59},
        {14, {P("r", 0.5f)}, "slider_r", 50},
        {14, {P("g", 1.5f)}, "spin_g", 100},
        {14, {P("b", -0.25f)}, "spin_b", -25},
        {25, {P("bright", 0.0f)}, "slider_L", -100},
        {25, {P("saturation", 0.5f)}, "spin_BH", 0},
        {25, {P("contrast", 1.0f)}, "slider_DB", 100},
        {25, {}, "spin_L", -100},
        {29, {P("p2_g", -0.25f)}, "spin_RTG", -25},
        {29, {P("p0_r", -2.0f)}, "spin_CeterR", -100},
        {29, {P("p1_r", 0.53f)}, "spin_LTR", 53},
        {29, {}, "spin_RBB", 0},
        {24, {P("feather", 0.125f)}, "slider_Feather", 13},
        {11, {P("centerx", 0.125f)}, "spin_centerx", 13},
        {11, {P("radius", 0.125f)}, "spin_Banjng", 13},
        {11, {P("amount", 1.5f)}, "slider_Shuliang", 150},
        {11, {P("amount", 1.5)}, "doubleSpin_shualing", 1.5},
        {11, {P("amount", 1.234f)}, "doubleSpin_shualing", 1.23},
        {12, {P("angle", -30.7f)}, "spin_angle", -31},
        {12, {P("r", 0.125f)}, "slider_radius", 13},
        {20, {P("period", 3050)}, "slider_period", 25},
        {20, {P("period", 5500.0f)}, "spin_period", 0},
        {20, {P("period", 500)}, "spin_period", 50},
        {20, {}, "slider_period", 50},
        {15, {P("featheramount", 0.0125f)}, "spin_feather", 25},
        {15, {P("featheramount", 0.05f)}, "slider_feather", 100},
        {15, {P("size", 0.125f)}, "spin_size", 13},
        {15, {P("mag", 2.5f)}, "slider_mag", 250},
        {15, {P("mag", 2.5f)}, "doubleSpin_mag", 2.5},
        {15, {}, "slider_size", 5},
        {15, {}, "doubleSpin_mag", 1},
        {3, {P("bx", true), P("by", true)}, "checkBox_H", 1},
        {3, {P("bx", true), P("by", true)}, "checkBox_V", 1},
        {3, {P("bx", false)}, "checkBox_H", 0},
        {3, {}, "checkBox_V", 0},
        {13, {P("centerx", 0.125f)}, "slider_CenterX", 13},
        {13, {P("centerx", 0.124f)}, "spin_CenterX", 12},
        {13, {P("angleIn", 45.9f)}, "slider_AngleIn", 46},
        {13, {P("offsetAngle", 359.99f)}, "spin_OffsetAngle", 360},
        {13, {P("centery", 1.5f)}, "spin_CenterY", 100},
        {9, {P("ph", 0.3f)}, "slider_ph", 3},
        {9, {P("ph", 0.4f)}, "spin_ph", 3},
        {9, {P("ph", 0.125f)}, "spin_ph", 8},
        {9, {P("pv", 0.004f)}, "slider_pv", 200},
        {9, {P("ph", 0.0f)}, "slider_ph", 1},
        {9, {P("pv", -1.0f)}, "spin_pv", 1},
        {9, {}, "spin_ph", 1},
        {9, {P("left", 0.125f)}, "slider_left", 13},
        {9, {P("width", 0.37f)}, "spin_width", 37},
        {23, {P("offx", 0.255f)}, "slider_XOffset", 26},
        {23, {P("blend", 1.0f)}, "spin_blend", 100},
        {21, {P("period", 3050.0f)}, "slider_period", 25},
        {21, {P("period", 3000)}, "spin_period", 25},
        {21, {P("period", 6000.0f)}, "spin_period", 0},
        {21, {P("period", 499.0f)}, "slider_period", 50},
        {21, {P("intensity", 0.355f)}, "slider_intensity", 36},
        {21, {P("intensity", 0.355f)}, "dSpinBox_intensity", 0.36},
        {27, {P("r", 1.0f)}, "slider_r", 255},
        {27, {P("a", 0.5f)}, "spin_A", 50},
        {27, {P("a", 0.53f)}, "slider_A", 53},
        {27, {P("size", 1.2f)}, "slider_Size", 120},
        {27, {P("size", 1.2f)}, "spin_g_3", 1.2},
        {27, {P("size", 1.05f)}, "slider_Size", 105},
        {27, {P("size", 0.5f)}, "slider_Size", 80},
        {27, {P("size", 0.5f)}, "spin_g_3", 0.8},
        {27, {P("gram", 10)}, "spin_gram", 10},
        {27, {P("angle", 400)}, "slider_angle", 359},
        {27, {P("distance", 20)}, "spin_diatance", 20},
        {27, {}, "slider_Size", 80},
        {31, {P("rollWay", 3), P("clockwise", false)}, "comboBox", 3},
        {31, {P("rollWay", 1), P("clockwise", true)}, "comboBox", 0},
        {31, {P("rollWay", 1)}, "comboBox", 1},
        {31, {P("rollWay", 2), P("clockwise", true)}, "comboBox", 2},
        {31, {P("period", 50)}, "spin_Speed", 50},
        {31, {P("period", 70.6f)}, "slider_Speed", 71},
    };
    for (const Shown &one : cases) {
        OvEffectPanelBase frame(one.type);
        OvEffectPanelBody *body = frame.body();
        ASSERT_TRUE(body) << one.type;
        QSignalSpy changes(body, &OvEffectPanelBody::paramChanged);
        body->setParams(one.params);
        QWidget *widget = control(body, one.control);
        ASSERT_TRUE(widget) << one.control;
        EXPECT_NEAR(shown(widget), one.value, 1e-9) << "type " << one.type << " " << one.control;
        EXPECT_EQ(changes.count(), 0) << "filling is silent";
        ASSERT_EQ(body->getParams().size(), one.params.size());
        for (int index = 0; index < one.params.size(); ++index)
            EXPECT_EQ(body->getParams().at(index).value, one.params.at(index).value)
                << "the list keeps what it was given, clamped or not";
    }
}

// Every value a control writes shows as that same control value again.
TEST(SliderPanelForm, EveryStepAControlWritesReadsBackAsThatStep)
{
    const HostRows rows;
    for (const auto &frame : unboundSliderPanels()) {
        const int type = frame->effectType();
        for (OvEffectControlRow *row : frame->body()->findChildren<OvEffectControlRow *>()) {
            QAbstractSlider *slider = row->slider();
            for (int step = slider->minimum(); step <= slider->maximum(); ++step) {
                QVariant written;
                const QMetaObject::Connection watch = QObject::connect(
                    row, &OvEffectControlRow::edited, row,
                    [&written](const QString &, const QVariant &value) { written = value; });
                slider->setValue(step == slider->minimum() ? slider->maximum() : slider->minimum());
                slider->setValue(step);
                QObject::disconnect(watch);
                ASSERT_TRUE(written.isValid()) << type << " " << qPrintable(slider->objectName()) << " " << step;
                row->showParams({RenderEffectParam(row->key(), written)});
                ASSERT_EQ(slider->value(), step) << type << " " << qPrintable(slider->objectName());
            }
        }
    }
}

TEST(SliderPanelForm, AnUnboundPanelWritesAndEmitsNothingForAnyControl)
{
    const HostRows rows;
    for (int type : sliderPanelTypes()) {
        OvEffectPanelBase frame(type);
        OvEffectPanelBody *body = frame.body();
        const QList<RenderEffectParam> defaults = OvEffectPanelBase::defaultEffectParams(type);
        body->setParams(defaults);
        QSignalSpy changes(body, &OvEffectPanelBody::paramChanged);
        for (QWidget *widget : body->findChildren<QWidget *>()) {
            if (qobject_cast<QAbstractSlider *>(widget) || qobject_cast<QSpinBox *>(widget))
                move(widget, shown(widget) + 1);
            else if (qobject_cast<QDoubleSpinBox *>(widget))
                move(widget, shown(widget) + 0.5);
            else if (qobject_cast<QComboBox *>(widget))
                move(widget, 3);
            else if (qobject_cast<QAbstractButton *>(widget))
                move(widget, 0);
        }
        body->restoreDefaults();
        EXPECT_EQ(changes.count(), 0) << type;
        // The clip panel takes no list while unbound.
        EXPECT_EQ(valuesOf(body->getParams()), type == 26 ? QVariantList() : valuesOf(defaults)) << type;
    }
}

// At the page's width, in Chinese and in English, every text of a panel
// fits its control and every control lies inside the panel.
TEST(SliderPanelForm, EveryTextFitsAndEveryControlLiesInsideThePanel)
{
    const HostRows rows;
    const QString english =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Language/en/orvanedll.qm");
    for (const char *language : {"zh", "en"}) {
        QTranslator library;
        if (QLatin1String(language) == QLatin1String("en")) {
            ASSERT_TRUE(library.load(english)) << qPrintable(english);
            QCoreApplication::installTranslator(&library);
        }
        for (int type : sliderPanelTypes()) {
            SCOPED_TRACE(testing::Message() << language << " type " << type);
            OvEffectPanelBase frame(type);
            frame.resize(533, frame.sizeHint().height());
            frame.show();
            QCoreApplication::processEvents();
            OvEffectPanelBody *body = frame.body();
            const QRect inside = body->rect();
            for (QWidget *widget : body->findChildren<QWidget *>()) {
                if (!widget->isVisible())
                    continue;
                const QRect place(widget->mapTo(body, QPoint(0, 0)), widget->size());
                EXPECT_TRUE(inside.contains(place)) << qPrintable(widget->objectName()) << " leaves the panel";
                QString text;
                // A switch draws its box before its text.
                int box = 0;
                if (auto *label = qobject_cast<QLabel *>(widget))
                    text = label->text();
                else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                    text = button->text(), box = button->isCheckable() ? 24 : 0;
                if (text.isEmpty())
                    continue;
                EXPECT_LE(widget->fontMetrics().horizontalAdvance(text) + box, widget->width())
                    << qPrintable(widget->objectName()) << " cuts " << qPrintable(text);
                if (QLatin1String(language) == QLatin1String("en"))
                    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))))
                        << qPrintable(text) << " has no English";
            }
            if (qEnvironmentVariableIsSet("OV_KEEP_SHOTS"))
                frame.grab().save(qEnvironmentVariable("OV_KEEP_SHOTS")
                                  + QStringLiteral("/effect-panel-%1-%2.png").arg(type).arg(QLatin1String(language)));
        }
        QCoreApplication::removeTranslator(&library);
    }
}

// Tab reaches every slider, switch and choice of a panel, in the order the
// rows stand (a spin box beside a slider takes the focus by a click; the
// advanced RGB panel's spin boxes, with no slider, are walked themselves).
TEST(SliderPanelForm, TabWalksEveryPanelsControlsInRowOrder)
{
    const HostRows rows;
    for (int type : sliderPanelTypes()) {
        OvEffectPanelBase frame(type);
        frame.show();
        QCoreApplication::processEvents();
        OvEffectPanelBody *body = frame.body();
        QList<QWidget *> walked;
        for (QWidget *at = body->nextInFocusChain(); at != body; at = at->nextInFocusChain())
            if (body->isAncestorOf(at) && (at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(body)
                && !qobject_cast<QAbstractSpinBox *>(at->parentWidget()))
                walked << at;
        QList<QWidget *> expected;
        for (QWidget *widget : body->findChildren<QWidget *>())
            if (qobject_cast<QAbstractSlider *>(widget) || qobject_cast<QComboBox *>(widget)
                || (qobject_cast<QAbstractButton *>(widget) && !qobject_cast<QAbstractSpinBox *>(widget->parentWidget()))
                || (qobject_cast<QAbstractSpinBox *>(widget)
                    && !widget->parentWidget()->findChild<QAbstractSlider *>()))
                expected << widget;
        ASSERT_FALSE(expected.isEmpty()) << type;
        for (QWidget *widget : expected)
            EXPECT_TRUE(walked.contains(widget)) << type << " " << qPrintable(widget->objectName()) << " is not reached";
        for (int index = 1; index < walked.size(); ++index)
            EXPECT_LE(walked.at(index - 1)->parentWidget()->mapTo(body, QPoint()).y(),
                      walked.at(index)->parentWidget()->mapTo(body, QPoint()).y())
                << type << " " << qPrintable(walked.at(index)->objectName()) << " comes before a row above it";
    }
}

} // namespace SliderPanelFormCases

namespace SliderPanelFormCases {

// A long name in the head row stays whole on the narrowest page: the gaps
// and not the name give way, and every head button stays inside the frame.
TEST(SliderPanelForm, TheHeadRowKeepsALongNameWholeOnANarrowPage)
{
    const HostRows rows;
    for (int type : sliderPanelTypes()) {
        OvEffectPanelBase frame(type);
        frame.setEffectName(QStringLiteral("Colour Adjustment of the Corners"));
        frame.resize(341, frame.sizeHint().height());
        frame.show();
        QCoreApplication::processEvents();
        auto *name = frame.findChild<QLabel *>(QStringLiteral("label_EffName"));
        ASSERT_TRUE(name) << type;
        EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance(name->text())) << type;
        for (QWidget *button : {frame.findChild<QWidget *>(QStringLiteral("btn_Restore")),
                                frame.findChild<QWidget *>(QStringLiteral("btn_Delete")),
                                frame.findChild<QWidget *>(QStringLiteral("chk_Enabled"))}) {
            ASSERT_TRUE(button) << type;
            EXPECT_TRUE(frame.rect().contains(QRect(button->mapTo(&frame, QPoint(0, 0)), button->size())))
                << type << " " << qPrintable(button->objectName());
            EXPECT_GE(button->x(), name->geometry().right()) << type << " " << qPrintable(button->objectName());
        }
    }
}

} // namespace SliderPanelFormCases
