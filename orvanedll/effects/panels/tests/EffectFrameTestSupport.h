#pragma once
// What the effect frame suites share: an effect table of every tunable type
// (and the unused ones 4 to 8, 22) with small default lists, a panel body
// that edits one value with a slider, registered for chosen types during a
// case, and a time line that records the key-frame switches it is asked for.
#include "../../../ui/propertypanels/tests/ProgramFileArgPageTestSupport.h"

#include "effects/OvEffectParamList.h"
#include "effects/panels/OvEffectPanelBase.h"
#include "effects/panels/OvEffectPanelBody.h"
#include "effects/panels/OvEffectPanelRegistry.h"

#include "commands/OvTimeLineEffects.h"
#include "programs/OvProgramFileEffects.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderEffects.h"
#include "stage/OvRenderRectBase.h"

#include "OvHostEffectTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

namespace EffectFrameTest {

using namespace ProgramFileArgPageTest;

// The table rows as the host fills them: a name and a default list per type,
// and the host's core effect name, so each effect is drawn by an effect
// instance of the real player core.
inline QList<OvEffectTypeEntry> effectRows()
{
    auto param = [](const char *name, QVariant value) { return RenderEffectParam{QLatin1String(name), value}; };
    QMap<int, QString> coreNames;
    for (const OvEffectTypeEntry &hostRow : OvHostEffectTable::rows())
        coreNames.insert(hostRow.type, hostRow.secondText);
    QList<OvEffectTypeEntry> rows;
    for (int type = 1; type <= 31; ++type) {
        OvEffectTypeEntry row;
        row.type = type;
        row.name = QStringLiteral("效果%1").arg(type);
        row.secondText = coreNames.value(type);
        // The cover's mask is a picture, as in the host's row: the effect
        // hands it to the core as one, never as a text.
        if (type == 2)
            row.params = {param("reverse", false),
                          RenderEffectParam(QStringLiteral("coverImage"), RenderEffectParam::Texture, QString())};
        else if (type == 18)
            row.params = {param("sampleSpeed", 0.02f)};
        else if (type >= 4 && type <= 8)
            row.params = {};
        else
            row.params = {param("sampleSpeed", 0.5f), param("amount", 1)};
        rows << row;
    }
    rows[17].name = QStringLiteral("模糊");
    return rows;
}

struct EffectRows
{
    EffectRows() { g_EffectStringList() = effectRows(); }
    ~EffectRows() { g_EffectStringList().clear(); }
};

// Edits "sampleSpeed" (slider / 100) as every panel edits its keys, with a
// label of its own width.
class SliderBody : public OvEffectPanelBody
{
public:
    SliderBody()
    {
        auto *row = new QHBoxLayout(this);
        label = new QLabel(QStringLiteral("速度"), this);
        label->setFixedWidth(75);
        slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(QStringLiteral("slider_speed"));
        slider->setRange(0, 100);
        row->addWidget(label);
        row->addWidget(slider);
        connect(slider, &QSlider::valueChanged, slider, [this] {
            if (!programFileItem())
                return;
            setEffectParamValue(m_params, QStringLiteral("sampleSpeed"), float(slider->value()) / 100.0f);
            emit paramChanged();
        });
    }
    void setParams(const QList<RenderEffectParam> &params) override
    {
        const QSignalBlocker blocker(slider);
        slider->setValue(qRound(effectParamValue(params, QStringLiteral("sampleSpeed")) * 100));
        OvEffectPanelBody::setParams(params);
    }
    void restoreDefaults() override
    {
        ++restores;
        OvEffectPanelBody::restoreDefaults();
    }
    static inline int restores = 0;
    QLabel *label = nullptr;
    QSlider *slider = nullptr;
};

// The slider body registered for the types during a case; the registry is
// as before afterwards.
struct SliderBodies
{
    explicit SliderBodies(const QList<int> &types)
    {
        registerEffectPanels();
        saved = g_EffectPanelCreatorMap();
        for (int type : types)
            registerEffectPanel(type, []() -> OvEffectPanelBody * { return new SliderBody; });
        SliderBody::restores = 0;
    }
    ~SliderBodies() { g_EffectPanelCreatorMap() = saved; }
    QMap<int, OvEffectPanelCreator> saved;
};

// The time line's key-frame switches as the effect commands reach it, each
// with whether the file still had the effect of `watched` at that moment.
struct SwitchRecorder : OvTimeLineEffects
{
    struct Switch
    {
        int kind;
        bool on;
        bool effectThere;
    };
    SwitchRecorder(QMap<E_RenderEffectType, int> kinds, int watchedType) : watched(watchedType)
    {
        g_EffectTimeLineMap() = std::move(kinds);
        OvTimeLineEffects::install(this);
    }
    ~SwitchRecorder() override
    {
        OvTimeLineEffects::install(nullptr);
        g_EffectTimeLineMap().clear();
    }
    bool switchEffect(OvProgramFileItem *file, int kind, bool on) override
    {
        OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
        switches.push_back({kind, on, rect && rect->renderEffectObj(watched)});
        return true;
    }
    int watched;
    std::vector<Switch> switches;
};

struct FrameTest : ArgPageTest
{
    void SetUp() override
    {
        ArgPageTest::SetUp();
        if (!player)
            return;
        video = addMedia(QStringLiteral("clip"), MT_Video);
        ASSERT_TRUE(video);
    }
    // A placed clip carrying the effect of the type, shown by the page.
    OvProgramFileItem *clipWith(int type, bool enabled = true)
    {
        OvProgramFileItem *clip = place(video);
        bind(clip);
        EXPECT_TRUE(OvProgramFileEffects::executeAddEffectOfType(clip, type, OvEffectPanelBase::defaultEffectParams(type)));
        if (!enabled)
            EXPECT_TRUE(OvProgramFileEffects::executeEnableEffect(clip, type, false));
        turn();
        takeSent();
        return clip;
    }
    OvEffectPanelBase *frameOf(int type) { return page->effectPanel(type); }
    static OvRenderEffectObj *effectOf(OvProgramFileItem *file, int type)
    {
        return file->renderRect() ? file->renderRect()->renderEffectObj(type) : nullptr;
    }

    void TearDown() override
    {
        ArgPageTest::TearDown();
    }

    EffectRows rows;
    OvMediaItemBase *video = nullptr;
};

} // namespace EffectFrameTest
