#pragma once
// What the effect suites share: the host's effect tables filled for each
// test, and a player whose effect instances record their calls (creation,
// each parameter and picture, removal and every Release) in one list, for
// the order of the calls an effect makes; installed in the player
// binding's place for the test and the one before put back after it.
#include "support/OvEffectTables.h"
#include "support/OvStubPlayerSlots.h"
#include "support/RecordingPlayer.h"

#include "media/OvVideoPlayerLoader.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

namespace EffectTest {

class EffectRecordingPlayer : public OvTest::StubPlayerSlots
{
public:
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT QueryInterface(REFIID, void **) override { return E_NOINTERFACE; }
    HRESULT CreateEffectInstance(const wchar_t *name, IOrvaneEffectInstance **instance) override
    {
        calls.append(QStringLiteral("Create(%1)").arg(QString::fromWCharArray(name)));
        if (!ready || !instance)
            return E_FAIL;
        *instance = new MediaTest::RecordingEffect(&calls, true);
        return S_OK;
    }
    HRESULT RemoveEffectInstance(IOrvaneEffectInstance *instance) override
    {
        calls.append(QStringLiteral("Remove"));
        return instance ? S_OK : E_FAIL;
    }

    QStringList calls;
    bool ready = true;
};

class RecordingLoader : public OvVideoPlayerLoader
{
public:
    IVideoPlayerCOM *player() override { return &recorder; }
    EffectRecordingPlayer recorder;
};

struct RecordedEffectTest : ::testing::Test
{
    void SetUp() override
    {
        previous = OvVideoPlayerLoader::isInstalled() ? OvVideoPlayerLoader::shared() : nullptr;
        OvVideoPlayerLoader::install(&loader);
        tables = std::make_unique<OvTest::EffectTables>();
    }
    void TearDown() override
    {
        tables.reset();
        OvVideoPlayerLoader::install(previous);
    }
    QStringList &calls() { return loader.recorder.calls; }

    RecordingLoader loader;
    OvVideoPlayerLoader *previous = nullptr;
    std::unique_ptr<OvTest::EffectTables> tables;
};

} // namespace EffectTest
