#pragma once
// What a placed file shows now, as the values of a key-frame kind: the
// centre, size, angle, volume and opacity of the file for the property
// kinds (0, 1, 2, 3, 6), and for the render-effect kinds the parameters of
// the file's render effect of the paired type, converted by the kind's row.
// Parameters are read in single precision, as the effects keep them; a
// parameter missing from a short list reads as 0, and a mosaic never reads
// fewer than one block.
#include "media/OvEffectTypes.h"

#include <QList>
#include <QVector>

class OvProgramFileItem;

namespace OvEffectKindValues {

QVector<double> propertyValues(int kind, OvProgramFileItem *file);
// The kind's values from a render effect's parameters; count is the kind's
// table length (advanced RGB reads one value per parameter instead).
QVector<double> fromRenderParams(int kind, const QList<RenderEffectParam> &params, int count);
// The kind's values from the file's render effect; zeros when the kind has
// no paired type or the file no such effect.
QVector<double> renderEffectValues(int kind, OvProgramFileItem *file, int count);

} // namespace OvEffectKindValues
