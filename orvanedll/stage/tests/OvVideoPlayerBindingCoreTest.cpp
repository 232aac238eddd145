// The player binding on the real player core: the adapters come from the
// core's own list, and a frame-rate choice made through the settings store
// reaches the core's render loop.
#include "StageTestSupport.h"

#include "shell/OvShellCommands.h"

#include "comlite/OvBstr.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QRegularExpression>

namespace {

QString engineText(IVideoPlayerCOM *player)
{
    BSTR text = nullptr;
    if (FAILED(player->GetEngineText(&text)) || !text)
        return QString();
    const QString copy = QString::fromWCharArray(text);
    SysFreeString(text);
    return copy;
}

// The output rate the render loop paces itself by, from the engine's report.
double loopRate(IVideoPlayerCOM *player)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("CorrectFPS\\s*=\\s*([0-9.]+)")).match(engineText(player));
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

} // namespace

TEST(PlayerBindingCore, AdaptersComeFromTheCoresOwnList)
{
    OvVideoPlayerBinding *binding = StageTest::RealBinding::binding();
    if (!binding->player())
        GTEST_SKIP() << "no player core: " << qPrintable(binding->missingPlayerReason());
    int32_t count = 0;
    ASSERT_EQ(binding->player()->GetAdapterCount(&count), S_OK);
    const DecodeInfo *info = binding->loadAdapterInfo();
    EXPECT_EQ(info->adapterCount, count);
    ASSERT_GT(info->adapterNames.size(), 0);
    EXPECT_TRUE(info->adapterNames.value(0).contains(QRegularExpression(QStringLiteral("\\(\\d+x\\d+@\\d+FPS\\)$"))))
        << qPrintable(info->adapterNames.value(0));
    EXPECT_GT(binding->maxTextureSize().width(), 0);
}

TEST(PlayerBindingCore, AFrameRateChosenInTheSettingsReachesTheRenderLoop)
{
    IVideoPlayerCOM *player = StageTest::RealBinding::player();
    if (!player)
        GTEST_SKIP() << "no player core: " << qPrintable(StageTest::RealBinding::binding()->missingPlayerReason());
    struct Case { int choice; double rate; };
    for (const Case &c : {Case{2, 59.94}, Case{1, 30.0}, Case{3, 60.0}}) {
        ASSERT_TRUE(OvShellCommands::runSysSetting({{QStringLiteral("FPSFixed"), false},
                                                    {QStringLiteral("SyncFPS"), c.choice}}));
        // The settings message is posted: the binding applies it on the
        // main thread's next turn.
        InvokerHelper::waitUntil(5000, [&] { return std::abs(loopRate(player) - c.rate) < 0.001; });
        EXPECT_NEAR(loopRate(player), c.rate, 0.001) << "SyncFPS " << c.choice;
    }
}
