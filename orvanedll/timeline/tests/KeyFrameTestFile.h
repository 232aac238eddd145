#pragma once
// A placed file as the key-frame tests need it: a program file item at an
// offset with a length on the time line, optionally with a render rectangle
// (corners in canvas pixels) carrying render effects, and its time effect.
#include "timeline/OvEffectItem.h"
#include "timeline/OvEffectLine.h"
#include "timeline/OvTimeEffect.h"

#include "programs/OvProgramFileItem.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderEffects.h"

#include "safeobject/OvGuid.h"

#include <memory>

namespace KeyFrameTest {

inline st_ProgramFileInfoStru recordAt(int offset, int length)
{
    st_ProgramFileInfoStru record;
    record.guid = createGuid();
    record.name = QStringLiteral("clip");
    record.offsettime = offset;
    record.playtime = length;
    record.playMode = 1;
    return record;
}

struct PlacedFile
{
    explicit PlacedFile(int offset = 0, int length = 20000) : file(std::make_unique<OvProgramFileItem>(recordAt(offset, length))) {}
    explicit PlacedFile(const st_ProgramFileInfoStru &record) : file(std::make_unique<OvProgramFileItem>(record)) {}
    ~PlacedFile()
    {
        if (rect)
            OvRenderRectManager::instance()->removeRenderRect(rect);
    }

    // A rectangle with the corners top-left, top-right, bottom-left,
    // bottom-right.
    OvRenderRectBase *addRect(const PointRect &corners, float angle = 0)
    {
        st_RenderRectInfo info;
        info.owner = file.get();
        info.dstRect = corners;
        info.angle = angle;
        rect = OvRenderRectManager::instance()->addRenderRect(info);
        return rect;
    }
    // An effect of the type with the table's defaults, its first values
    // replaced (a type the table lacks gets parameters of its own).
    void addEffect(int type, const QList<double> &values)
    {
        QList<RenderEffectParam> params = defaultEffectParams(type);
        for (int i = 0; i < values.size(); ++i) {
            if (i < params.size())
                params[i].value = values.at(i);
            else
                params.append(RenderEffectParam(QStringLiteral("p%1").arg(i), values.at(i)));
        }
        rect->addRenderEffectObj(type, std::move(params));
    }
    double param(int type, int index) const
    {
        return rect->renderEffectObj(type)->getParams().value(index).value.toDouble();
    }

    OvTimeEffect *effects() const { return file->timeEffect(); }

    std::unique_ptr<OvProgramFileItem> file;
    OvRenderRectBase *rect = nullptr;
};

// Keys a line at absolute times: each time a key point with its value; the
// constant value (the sentinels) is the last key's, so the curve holds it
// after the last key.
inline void keyLine(OvEffectLine &line, const QList<std::pair<int, double>> &keys)
{
    line.setValueAt(0, keys.last().second, false);
    for (const auto &[time, value] : keys) {
        const OvEffectLine::Position point = line.insertPointAt(time);
        line.setPointTimeValue(point, point->time, value);
    }
}

} // namespace KeyFrameTest
