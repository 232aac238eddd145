#pragma once
// How consoles show and set effect parameters. A J4 slider sends 0..4050
// and sets one parameter of the effect (a value b = slider / 4050 mapped
// by type); a J7 shows a parameter as a console value between 0 and a top
// and steps it up or down. Parameters are only changed, never added.
#include "media/OvEffectTypes.h"

#include <QList>
#include <QString>

class OvConsoleEffectScale
{
public:
    static constexpr int sliderTop = 4050;

    // Sets the parameter the type's slider moves; false when the type has
    // none or the list lacks it.
    static bool applyConsoleValue(int type, QList<RenderEffectParam> &params, int value);
    // The console value of a stored value, with the scale's top and step.
    static float toConsoleScale(int type, const QString &name, float value, int &top, float &step);
    static float fromConsoleScale(int type, const QString &name, float consoleValue);
    // One step up (direction > 0) or down; false when the parameter is
    // missing or the step would leave the scale (nothing changes then).
    static bool stepParamValue(int type, const QString &name, QList<RenderEffectParam> &params, int direction);
    // The parameter's stored value as a float, 0 when missing.
    static float paramValue(const QList<RenderEffectParam> &params, const QString &name, bool *found = nullptr);
};
