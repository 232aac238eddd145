#include "timeline/OvEffectKindValues.h"

#include "timeline/OvEffectKindRegistry.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileLook.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"

#include <algorithm>
#include <cmath>

namespace {

// How one stored parameter becomes one key-frame value.
enum class Read { Scale, Signed, Wave, Blocks };

struct ReadStep
{
    int param;
    Read op;
    float factor;
};

ReadStep times(int param, float factor) { return {param, Read::Scale, factor}; }

const QMap<int, QVector<ReadStep>> &readRows()
{
    static const QMap<int, QVector<ReadStep>> rows{
        {4, {times(1, 100), times(2, 100), times(3, 100), times(4, 100)}},
        {5, {{1, Read::Signed, 1}, {2, Read::Signed, 1}, {3, Read::Signed, 1}}},
        {7, {times(0, 100)}},
        {8, {times(0, 100), times(1, 255), times(2, 255), times(3, 255), times(4, 100)}},
        {9, {times(0, 255), times(1, 255), times(2, 255), times(3, 1), times(4, 1), times(5, 1)}},
        {10, {{0, Read::Wave, 1}, times(1, 100), times(2, 100)}},
        {11, {{0, Read::Wave, 1}, times(1, 1)}},
        {12, {times(0, 255), times(1, 255), times(2, 255), times(3, 1)}},
        {13, {times(0, 100), times(1, 100), times(2, 100)}},
        {14, {times(0, 100), times(1, 100), times(2, 1), times(3, 1)}},
        {15, {times(0, 100), times(1, 100), times(3, 100), times(2, 1)}},
        {16, {times(0, 100), times(1, 100), times(2, 100), times(3, 1)}},
        {17, {times(1, 100), times(0, 100), times(2, 100), times(3, 100), {4, Read::Blocks, 1}, {5, Read::Blocks, 1}}},
        {18, {times(2, 100), times(3, 100), times(0, 100), times(1, 1), times(4, 2000)}},
        {19, {times(0, 100), times(1, 100), times(2, 100)}},
        {20, {times(0, 10)}},
        {21, {times(0, 100), times(1, 100), times(2, 100)}},
        {22, {times(0, 100), times(1, 100), times(2, 100)}},
        {23, {times(0, 255), times(1, 255), times(2, 255), times(3, 100), times(4, 1), times(5, 1), times(6, 1),
              times(7, 1)}},
        {25, {times(4, 1), times(1, 1), times(0, 1)}},
    };
    return rows;
}

constexpr int seniorRgbKind = 24;

float readStep(const ReadStep &step, float p)
{
    switch (step.op) {
    case Read::Scale: return p * step.factor;
    case Read::Signed: return p * 200.0f - 100.0f;
    case Read::Wave: return (5500.0f - p) / 100.0f;
    case Read::Blocks:
        // The effect keeps a block's share of the picture; a share of 0
        // (or past the whole picture) would be no block at all.
        return p > 0 && std::isfinite(p) ? std::max(1.0f, 1.0f / p) : 1.0f;
    }
    return 0;
}

float paramAt(const QList<RenderEffectParam> &params, int index)
{
    return index >= 0 && index < params.size() ? params.at(index).value.toFloat() : 0.0f;
}

float distance(const DPOINT &a, const DPOINT &b)
{
    const float dx = float(a.x - b.x);
    const float dy = float(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

namespace OvEffectKindValues {

QVector<double> propertyValues(int kind, OvProgramFileItem *file)
{
    if (!file)
        return {};
    const PointRect corners = file->renderRectPosition();
    switch (kind) {
    case 0:
        return {(corners.pt[0].x + corners.pt[3].x) / 2, (corners.pt[0].y + corners.pt[3].y) / 2};
    case 1:
        return {distance(corners.pt[0], corners.pt[1]), distance(corners.pt[1], corners.pt[3])};
    case 2: {
        const OvRenderRectBase *rect = file->renderRect();
        return {rect ? double(rect->angle()) : 0.0};
    }
    case 3:
        return {double(file->record().iVolume)};
    case 6:
        return {double(OvProgramFileLook::pictureOf(file->record()).alpha * 100.0f)};
    default:
        return {};
    }
}

QVector<double> fromRenderParams(int kind, const QList<RenderEffectParam> &params, int count)
{
    QVector<double> values;
    if (kind == seniorRgbKind) {
        for (const RenderEffectParam &param : params)
            values.append(double(param.value.toFloat() * 100.0f));
        return values;
    }
    for (const ReadStep &step : readRows().value(kind))
        values.append(double(readStep(step, paramAt(params, step.param))));
    values.resize(qMax(values.size(), count));
    return values;
}

QVector<double> renderEffectValues(int kind, OvProgramFileItem *file, int count)
{
    const E_RenderEffectType type = effectTypeOfKind(kind);
    OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
    OvRenderEffectObj *effect = type && rect ? rect->renderEffectObj(type) : nullptr;
    const QList<RenderEffectParam> params = effect ? effect->getParams() : QList<RenderEffectParam>();
    if (params.isEmpty())
        return QVector<double>(count, 0.0);
    return fromRenderParams(kind, params, count);
}

} // namespace OvEffectKindValues
