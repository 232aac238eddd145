#pragma once
// What the slider panel suites share: reading and moving any control of a
// panel by its object name, the row a control sits in (to find its twin),
// and a page fixture whose effect table is the host's own, so every panel
// finds the keys it edits in its type's default list.
#include "EffectFrameTestSupport.h"

#include "effects/panels/OvEffectControlRow.h"
#include "ui/mainwindow/OvSlider.h"

#include "OvHostEffectTable.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QSpinBox>

#include <memory>
#include <vector>

namespace SliderPanelsTest {

using namespace EffectFrameTest;

inline RenderEffectParam P(const char *name, const QVariant &value)
{
    return RenderEffectParam(QLatin1String(name), value);
}

inline QWidget *control(QWidget *body, const char *name)
{
    return body->findChild<QWidget *>(QLatin1String(name));
}

// The value a control shows: a slider's or spin box's value, a combo box's
// index, a switch's checked state as 0 or 1.
inline double shown(QWidget *widget)
{
    if (auto *slider = qobject_cast<QAbstractSlider *>(widget))
        return slider->value();
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        return spin->value();
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(widget))
        return spin->value();
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->currentIndex();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->isChecked() ? 1 : 0;
    ADD_FAILURE() << "not a control: " << qPrintable(widget->objectName());
    return -1;
}

// Moves a control as the user does: a slider or spin box to the value, a
// combo box to the index, a switch by a click.
inline void move(QWidget *widget, double value)
{
    if (auto *slider = qobject_cast<QAbstractSlider *>(widget))
        slider->setValue(int(value));
    else if (auto *spin = qobject_cast<QSpinBox *>(widget))
        spin->setValue(int(value));
    else if (auto *spin = qobject_cast<QDoubleSpinBox *>(widget))
        spin->setValue(value);
    else if (auto *combo = qobject_cast<QComboBox *>(widget))
        combo->setCurrentIndex(int(value));
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->click();
}

// The other control of the row the control sits in; null outside a row.
inline QWidget *twinOf(QWidget *widget)
{
    auto *row = qobject_cast<OvEffectControlRow *>(widget->parentWidget());
    if (!row)
        return nullptr;
    QWidget *spin = row->spinBox() ? static_cast<QWidget *>(row->spinBox()) : row->doubleSpinBox();
    return widget == row->slider() ? spin : row->slider();
}

inline const RenderEffectParam *entry(const QList<RenderEffectParam> &params, const QString &key)
{
    for (const RenderEffectParam &param : params)
        if (param.name == key)
            return &param;
    return nullptr;
}

inline QVariantList valuesOf(const QList<RenderEffectParam> &params)
{
    QVariantList values;
    for (const RenderEffectParam &param : params)
        values << param.name << param.value;
    return values;
}

// The types whose panels these suites cover.
inline QList<int> sliderPanelTypes()
{
    return {3, 9, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 23, 24, 25, 26, 27, 29, 31};
}

// A frame of every slider panel that shows values while unbound (all but
// the clip panel, which shows nothing without its file).
inline std::vector<std::unique_ptr<OvEffectPanelBase>> unboundSliderPanels()
{
    std::vector<std::unique_ptr<OvEffectPanelBase>> frames;
    for (int type : sliderPanelTypes())
        if (type != 26)
            frames.push_back(std::make_unique<OvEffectPanelBase>(type));
    return frames;
}

struct HostRows
{
    HostRows() { g_EffectStringList() = OvHostEffectTable::rows(); }
    ~HostRows() { g_EffectStringList().clear(); }
};

struct SliderPanelTest : FrameTest
{
    void SetUp() override
    {
        FrameTest::SetUp();
        g_EffectStringList() = OvHostEffectTable::rows();
    }
    // A placed clip of the record size carrying the effect of the type, shown
    // by the page.
    OvProgramFileItem *sizedClipWith(int type, int width, int height)
    {
        OvProgramFileItem *clip = place(video, 0, [=](st_ProgramFileInfoStru &record) {
            record.width = width;
            record.height = height;
        });
        bind(clip);
        EXPECT_TRUE(
            OvProgramFileEffects::executeAddEffectOfType(clip, type, OvEffectPanelBase::defaultEffectParams(type)));
        turn();
        takeSent();
        return clip;
    }
    // The effect's list after a modify command through the frame's file.
    void modify(OvProgramFileItem *clip, int type, const QList<RenderEffectParam> &params)
    {
        ASSERT_TRUE(OvProgramFileEffects::executeModifyEffect(clip, type, params));
        turn();
        takeSent();
    }
};

} // namespace SliderPanelsTest
