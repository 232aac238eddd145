#include "control/protocols/OvConsoleEffectScale.h"

#include <cmath>

namespace {

// new value = offset + factor * b, for each parameter name of the type.
struct SliderRule
{
    int type;
    QStringList names;
    float offset;
    float factor;
};

const QList<SliderRule> &sliderRules()
{
    static const QList<SliderRule> rules = {
        {1, {QStringLiteral("r")}, 0, 1},
        {9, {QStringLiteral("left")}, 0, 1},
        {10, {QStringLiteral("border")}, 0, 0.5f},
        {11, {QStringLiteral("radius")}, 0, 0.5f},
        {12, {QStringLiteral("r")}, 0, 0.5f},
        {13, {QStringLiteral("offsetAngle")}, 0, 360},
        {14, {QStringLiteral("r")}, -1, 2},
        {15, {QStringLiteral("centerx")}, 0, 1},
        {16, {QStringLiteral("sampleSpeed")}, 0, 1},
        {17, {QStringLiteral("sampleSpeed")}, 0, 1},
        {18, {QStringLiteral("sampleSpeed")}, 0, 10},
        {19, {QStringLiteral("period")}, 0, 100},
        {20, {QStringLiteral("period")}, 5050, -5000},
        {21, {QStringLiteral("period")}, 5500, -5000},
        {23, {QStringLiteral("offx")}, 0, 1},
        {24, {QStringLiteral("feather")}, 0, 1},
        {25, {QStringLiteral("alpha")}, 1, -1},
        {26, {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("up"), QStringLiteral("down")}, 0, 1},
        {27, {QStringLiteral("distance")}, 0, 200},
    };
    return rules;
}

constexpr int mirrorType = 3;
constexpr float mirrorThreshold = 0.8f;
// Floats that stepped onto the top by hundredths still count as on it.
constexpr float scaleSlack = 1e-4f;

bool setParam(QList<RenderEffectParam> &params, const QString &name, const QVariant &value)
{
    for (RenderEffectParam &param : params) {
        if (param.name == name) {
            param = RenderEffectParam(name, param.valueType, value);
            return true;
        }
    }
    return false;
}

bool isWaveOrShakePeriod(int type, const QString &name)
{
    return (type == 20 || type == 21) && name == QLatin1String("period");
}

bool isHundredths(int type, const QString &name)
{
    return (type == 10 && (name == QLatin1String("color_a") || name == QLatin1String("border")))
           || (type == 20 && name == QLatin1String("x"));
}

} // namespace

bool OvConsoleEffectScale::applyConsoleValue(int type, QList<RenderEffectParam> &params, int value)
{
    const float b = float(value) / float(sliderTop);
    if (type == mirrorType)
        return setParam(params, QStringLiteral("bx"), QVariant(b >= mirrorThreshold));
    for (const SliderRule &rule : sliderRules()) {
        if (rule.type != type)
            continue;
        bool changed = false;
        for (const QString &name : rule.names)
            changed = setParam(params, name, QVariant(rule.offset + rule.factor * b)) || changed;
        return changed;
    }
    return false;
}

float OvConsoleEffectScale::toConsoleScale(int type, const QString &name, float value, int &top, float &step)
{
    top = 100;
    step = 1;
    if (isHundredths(type, name)) {
        if (type == 10 && name == QLatin1String("border"))
            top = 50;
        return 100 * value;
    }
    if (isWaveOrShakePeriod(type, name)) {
        top = 50;
        return (5500 - value) / 100;
    }
    if (type == 21 && name == QLatin1String("intensity")) {
        top = 1;
        step = 0.01f;
        return std::round(100 * value) / 100;
    }
    if (type == 28 && name == QLatin1String("borderwidth"))
        top = 500;
    return value;
}

float OvConsoleEffectScale::fromConsoleScale(int type, const QString &name, float consoleValue)
{
    if (isHundredths(type, name))
        return consoleValue / 100;
    if (isWaveOrShakePeriod(type, name))
        return 5500 - 100 * consoleValue;
    return consoleValue;
}

float OvConsoleEffectScale::paramValue(const QList<RenderEffectParam> &params, const QString &name, bool *found)
{
    for (const RenderEffectParam &param : params) {
        if (param.name == name) {
            if (found)
                *found = true;
            return param.value.toFloat();
        }
    }
    if (found)
        *found = false;
    return 0;
}

bool OvConsoleEffectScale::stepParamValue(int type, const QString &name, QList<RenderEffectParam> &params,
                                          int direction)
{
    bool found = false;
    const float value = paramValue(params, name, &found);
    if (!found)
        return false;
    int top = 100;
    float step = 1;
    const float stepped = toConsoleScale(type, name, value, top, step) + float(direction) * step;
    if (stepped < -scaleSlack || stepped > float(top) + scaleSlack)
        return false;
    return setParam(params, name, QVariant(fromConsoleScale(type, name, stepped)));
}
