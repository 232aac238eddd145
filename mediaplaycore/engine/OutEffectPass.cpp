#include "engine/OutEffectPass.h"

#include "engine/CEffectInstance.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/IOutEffect.h"
#include "interfaces/IVideoRender.h"

#include <QString>

bool OutEffectPass::isOutEffectName(const std::wstring& name)
{
    return name == L"Fragment" || name == L"WaveEffect";
}

bool OutEffectPass::draw(IVideoRender* renderer, CEffectInstance* effect, RenderObjectId source)
{
    const EFFECT_PARAM_SET& set = effect->Committed();
    if (!isOutEffectName(set.name))
        return false;
    if (!renderer)
        return true;
    if (!effect->OutputEffect()) {
        std::shared_ptr<IOutEffect> made(renderer->CreateOutEffect(set.name.c_str()));
        if (!made || !made->Create()) {
            qCDebug(lcPlayerCore, "output effect %s is not available on this renderer",
                    qPrintable(QString::fromStdWString(set.name)));
            return true;
        }
        effect->SetOutputEffect(std::move(made));
    }
    IOutEffect* out = effect->OutputEffect();
    for (const auto& param : set.params)
        out->SetParameter(param.second.type, param.first.c_str(), param.second.value.c_str());
    if (!out->Render(renderer->GetNativeTexture(source)))
        qCDebug(lcPlayerCore, "output effect %s had no picture to draw", qPrintable(QString::fromStdWString(set.name)));
    return true;
}
