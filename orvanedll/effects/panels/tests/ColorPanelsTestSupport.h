#pragma once
// What the colour panel suites share: a page fixture whose effect table is
// the host's own, a placed clip carrying one colour effect with its panel,
// reading a panel's controls by name, and a colour dialog answered by the
// test instead of a modal loop.
#include "EffectFrameTestSupport.h"

#include "effects/panels/OvColorDialogRunner.h"
#include "effects/panels/OvEffectColorRow.h"

#include "OvHostEffectTable.h"

#include <QAbstractSlider>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

namespace ColorPanelsTest {

using namespace EffectFrameTest;

inline RenderEffectParam P(const char *name, const QVariant &value)
{
    return RenderEffectParam(QLatin1String(name), value);
}

// A slider's, spin box's or double spin box's value.
inline double shown(QWidget *body, const char *name)
{
    QWidget *widget = body->findChild<QWidget *>(QLatin1String(name));
    if (auto *slider = qobject_cast<QAbstractSlider *>(widget))
        return slider->value();
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        return spin->value();
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(widget))
        return spin->value();
    ADD_FAILURE() << "no control " << name;
    return -1;
}

inline QVariant valueOf(const QList<RenderEffectParam> &params, const char *key)
{
    for (const RenderEffectParam &param : params)
        if (param.name == QLatin1String(key))
            return param.value;
    return QVariant();
}

// Names and values, for comparing whole lists.
inline QVariantList flat(const QList<RenderEffectParam> &params)
{
    QVariantList values;
    for (const RenderEffectParam &param : params)
        values << param.name << param.value;
    return values;
}

inline QLineEdit *colorText(QWidget *body)
{
    return body->findChild<QLineEdit *>(QStringLiteral("lineEdit_picColor"));
}

inline QPushButton *swatchOf(QWidget *body)
{
    return body->findChild<QPushButton *>(QStringLiteral("btnChooseColor"));
}

// The dialog answers with `answer` (invalid: cancelled) and remembers the
// colour it started from.
struct DialogAnswer
{
    explicit DialogAnswer(const QColor &answer)
    {
        OvColorDialogRunner::install([this, answer](const QColor &start) {
            starts << start;
            return answer;
        });
    }
    ~DialogAnswer() { OvColorDialogRunner::install({}); }
    QList<QColor> starts;
};

struct ColorPanelTest : FrameTest
{
    void SetUp() override
    {
        FrameTest::SetUp();
        g_EffectStringList() = OvHostEffectTable::rows();
    }
    // The panel of a placed clip carrying the effect, filled from `params`
    // when given (through the modify command, as the user's edits go).
    OvEffectPanelBody *panelFor(int type, const QList<RenderEffectParam> &params = {})
    {
        clip = clipWith(type);
        if (!params.isEmpty()) {
            EXPECT_TRUE(OvProgramFileEffects::executeModifyEffect(clip, type, params));
            turn();
            takeSent();
        }
        OvEffectPanelBase *frame = frameOf(type);
        EXPECT_TRUE(frame && frame->body());
        return frame ? frame->body() : nullptr;
    }
    QList<RenderEffectParam> coreParams(int type) { return effectOf(clip, type)->getParams(); }

    OvProgramFileItem *clip = nullptr;
};

} // namespace ColorPanelsTest
