// The key-frame effects of a program file item at a play time.
//
// What the kinds drive while a time-line program plays:
// - the render-effect kinds (4, 5, 7..25) the parameters of the paired
//   render effect of the file's rectangle (OvRenderRectBase::
//   setTimeEffectParams);
// - transparency (6) the opacity of the rectangle's picture, value / 100,
//   the other picture settings staying the record's;
// - volume (3) the core's volume, 0..100;
// - position (0, the centre x, y in canvas pixels), size (1, width and
//   height in canvas pixels) and rotation (2, degrees clockwise) the
//   rectangle the core draws: the record's corners are turned to the angle
//   and scaled to the size about their centre when 1 or 2 is on (an
//   upright rectangle of that size at that angle), then moved so that
//   their centre is the position when 0 is on; a bent quadrilateral keeps
//   its shape while only the position is driven.
// Only what the core shows and plays changes: the record, the pack and the
// panels keep what the user set, and a kind switched off gives the core the
// record's value back. Every call gives the values again, changed or not:
// the file's own setters (a look or a volume change) give the core the
// record's values in between. The driven rectangle moves without its
// geometry message, so the record keeps the corners the user placed.
#include "programs/OvProgramFileItem.h"

#include "programs/OvProgramFileLook.h"
#include "programs/OvProgramItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvTimeEffectValues.h"

#include "interfaces/IOrvaneMedia.h"

#include <QtGlobal>

#include <algorithm>
#include <climits>

namespace {

constexpr int positionKind = 0;
constexpr int sizeKind = 1;
constexpr int rotationKind = 2;
constexpr int volumeKind = 3;
constexpr int transparencyKind = 6;

// The corners the core draws for the record's corners and angle with the
// switched-on geometry kinds' values at the time.
PointRect drivenGeometry(const OvTimeEffectValues &values, int at, const PointRect &corners, float &angle)
{
    PointRect driven = corners;
    const bool sized = values.isOn(sizeKind);
    if (sized || values.isOn(rotationKind)) {
        float width = 0;
        float height = 0;
        OvPointRectGeometry::sideLengths(corners, width, height);
        if (sized) {
            const QVector<double> size = values.valuesAt(sizeKind, at);
            width = float(std::max(0.0, size.value(0, width)));
            height = float(std::max(0.0, size.value(1, height)));
        }
        if (values.isOn(rotationKind))
            angle = float(values.valuesAt(rotationKind, at).value(0, angle));
        const DPOINT centre = OvPointRectGeometry::center(corners);
        driven = OvPointRectGeometry::rectAt(centre.x - width / 2.0, centre.y - height / 2.0, width, height);
        OvPointRectGeometry::rotateAroundCenter(driven, 0, angle);
    }
    if (values.isOn(positionKind)) {
        const QVector<double> position = values.valuesAt(positionKind, at);
        const DPOINT centre = OvPointRectGeometry::center(driven);
        OvPointRectGeometry::translate(driven, float(position.value(0, centre.x) - centre.x),
                                       float(position.value(1, centre.y) - centre.y));
    }
    return driven;
}

} // namespace

void OvProgramFileItem::applyTimeGeometry(const OvTimeEffectValues &values, int at)
{
    OvRenderRectBase *rect = renderRect();
    const bool driven = values.isOn(positionKind) || values.isOn(sizeKind) || values.isOn(rotationKind);
    if (!rect || (!driven && !m_geometryDriven))
        return;
    float angle = m_record.angle;
    rect->dstRect() = driven ? drivenGeometry(values, at, m_record.position, angle) : m_record.position;
    rect->info().angle = angle;
    rect->update(false);
    m_geometryDriven = driven;
}

void OvProgramFileItem::applyTimeEffects(qint64 time)
{
    const OvTimeEffectValues *values = m_timeEffect.values;
    OvRenderRectBase *rect = renderRect();
    if (!values || !rect)
        return;
    rect->setTimeEffectParams(*values, time);
    const int at = int(qBound<qint64>(INT_MIN, time, INT_MAX));
    applyTimeGeometry(*values, at);

    const bool opacity = values->isOn(transparencyKind);
    if (opacity || m_opacityDriven) {
        VIDEO_PROPERTY picture = OvProgramFileLook::pictureOf(m_record);
        if (opacity)
            picture.alpha = float(qBound(0.0, values->valuesAt(transparencyKind, at).value(0, 100) / 100.0, 1.0));
        rect->setVideoProperty(picture, true);
        m_opacityDriven = opacity;
    }

    const bool volume = values->isOn(volumeKind);
    OvProgramItem *owner = program();
    if ((volume || m_volumeDriven) && m_core && !(owner && owner->isPreedit())) {
        const double level = volume ? values->valuesAt(volumeKind, at).value(0, m_record.iVolume) : m_record.iVolume;
        m_core->SetAudioProperty(int32_t(qBound(0.0, level, 100.0)));
        m_volumeDriven = volume;
    }
}
