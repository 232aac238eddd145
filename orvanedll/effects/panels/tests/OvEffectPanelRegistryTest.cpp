// The panel registry: which types have a parameter panel in this build, and
// what a frame makes of a type with or without one.
#include "effects/panels/OvEffectPanelBase.h"
#include "effects/panels/OvEffectPanelBody.h"
#include "effects/panels/OvEffectPanelRegistry.h"

#include <gtest/gtest.h>

namespace EffectPanelRegistryCases {

// The tunable types whose panel body is not built yet. Each body that lands
// registers itself and leaves this list.
const QList<int> stillWithoutBody{1, 10, 19, 28, 30};

TEST(EffectPanelRegistry, HoldsEveryTunableTypeButTheOnesStillWithoutBody)
{
    registerEffectPanels();
    const QList<int> tunable = tunableEffectTypes();
    ASSERT_EQ(tunable.size(), 25);
    QList<int> expected;
    for (int type : tunable)
        if (!stillWithoutBody.contains(type))
            expected << type;
    EXPECT_EQ(g_EffectPanelCreatorMap().keys(), expected);
    for (int type : g_EffectPanelCreatorMap().keys()) {
        std::unique_ptr<OvEffectPanelBody> body(createEffectPanelBody(type));
        ASSERT_TRUE(body) << type;
        EXPECT_EQ(body->parentWidget(), nullptr) << "a creator makes its body without a parent";
    }
}

TEST(EffectPanelRegistry, TypesThatNeverHaveAPanelGiveAFrameWithoutBody)
{
    for (int type : {4, 5, 6, 7, 8, 22, 32, 99}) {
        EXPECT_EQ(createEffectPanelBody(type), nullptr) << type;
        OvEffectPanelBase frame(type);
        EXPECT_EQ(frame.body(), nullptr) << type;
        ASSERT_TRUE(frame.paramArea()) << "the note stands where the body would be";
        EXPECT_FALSE(tunableEffectTypes().contains(type));
    }
}

} // namespace EffectPanelRegistryCases
