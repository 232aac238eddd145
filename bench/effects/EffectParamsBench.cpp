// Pushing an effect's values to the player core, as every move of an
// effect panel's control does: the fifteen values of advanced RGB through
// OvRenderEffectObj::setParams (stored by name under the list's lock, each
// value's text made, then sent) to the real core's instance, beside the
// anchor of fifteen bare IOrvaneEffectInstance::SetParam calls with texts
// made beforehand, on the same instance in the same run. Short rounds
// alternate between the two, each going first in every other round, so a
// busy machine's slow spells fall on both alike; the middle round of each is
// printed with the ratio. Goal: at most 1.5 x. EFFECT_PARAMS_LISTS sets the
// lists per round (default 2000), EFFECT_PARAMS_ROUNDS the rounds (101).
#include "common/BenchSoftwareCore.h"
#include "common/BenchStats.h"

#include "OvHostEffectTable.h"

#include "media/OvEffectTypes.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderEffects.h"

#include "interfaces/IOrvaneEffectInstance.h"

#include <QApplication>

#include <chrono>
#include <functional>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int advancedRgb = 29;

// Two lists of the type's values, so each round sends a change.
QList<RenderEffectParam> valuesOf(int round)
{
    QList<RenderEffectParam> params = defaultEffectParams(advancedRgb);
    for (int i = 0; i < params.size(); ++i)
        params[i].value = float((i * 7 + round) % 200 - 100) / 100.0f;
    return params;
}

struct Sent
{
    std::wstring name;
    int type;
    std::wstring text;
};

std::vector<Sent> preformatted(const QList<RenderEffectParam> &params)
{
    std::vector<Sent> sent;
    for (const RenderEffectParam &param : params)
        sent.push_back({param.name.toStdWString(), param.valueType, param.value.toString().toStdWString()});
    return sent;
}

double nsPerList(int lists, const std::function<void(int)> &push)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < lists; ++i)
        push(i);
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / lists;
}

struct Scene
{
    bool build()
    {
        OvHostEffectTable::fill(g_EffectStringList(), g_EffectTimeLineMap());
        effect.reset(OvRenderEffects::shared()->create(advancedRgb));
        return effect && effect->effCore() && effect->getParams().size() == 15;
    }
    std::unique_ptr<OvRenderEffectObj> effect;
};

int run(Scene &scene)
{
    const char *set = std::getenv("EFFECT_PARAMS_LISTS");
    const int lists = set ? std::max(100, std::atoi(set)) : 2000;
    const char *setRounds = std::getenv("EFFECT_PARAMS_ROUNDS");
    const int rounds = setRounds ? std::max(3, std::atoi(setRounds)) : 101;
    const QList<RenderEffectParam> lists2[2] = {valuesOf(0), valuesOf(1)};
    const std::vector<Sent> texts[2] = {preformatted(lists2[0]), preformatted(lists2[1])};
    IOrvaneEffectInstance *core = scene.effect->effCore();
    std::vector<double> ours, bare;
    const auto pushOurs = [&] {
        ours.push_back(nsPerList(lists, [&](int i) { scene.effect->setParams(lists2[i & 1], true); }));
    };
    const auto pushBare = [&] {
        bare.push_back(nsPerList(lists, [&](int i) {
            for (const Sent &one : texts[i & 1])
                core->SetParam(one.name.c_str(), one.type, one.text.c_str());
        }));
    };
    for (int round = 0; round < rounds; ++round) {
        if (round & 1) {
            pushBare();
            pushOurs();
        } else {
            pushOurs();
            pushBare();
        }
    }
    const double a = BenchStats::median(ours), b = BenchStats::median(bare);
    std::printf("advanced RGB, 15 values per list, %d lists a round, middle of %d rounds\n", lists, rounds);
    std::printf("  setParams to the core's instance: %8.0f ns per list\n", a);
    std::printf("  bare SetParam, texts made before: %8.0f ns per list (anchor)\n", b);
    std::printf("  ratio %.2f x (goal <= 1.5 x)\n", b > 0 ? a / b : 0.0);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return BenchSoftwareCore::runScene<Scene>(run);
}
