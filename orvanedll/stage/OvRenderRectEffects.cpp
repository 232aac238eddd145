// The render effects of a rectangle, its highlight and the time effects
// that drive effect parameters over play time.
#include "stage/OvRenderRectBase.h"

#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderEffects.h"
#include "stage/OvTimeEffectValues.h"

#include "media/OvProgramFileItemBase.h"

#include "msgbus/OvMsgEngine.h"

#include "interfaces/IOrvaneRenderItem.h"

#include <QReadLocker>
#include <QWriteLocker>

#include <algorithm>
#include <climits>
#include <cmath>

OvRenderEffectObj *OvRenderRectBase::addRenderEffectObj(E_RenderEffectType type, QList<RenderEffectParam> &&params)
{
    // The look-up and the append hold one lock, so two threads adding the
    // same type get one effect.
    QWriteLocker lock(&m_effectLock);
    for (const auto &effect : qAsConst(m_effects)) {
        if (effect->type() == type)
            return effect.data();
    }
    OvRenderEffectObj *effect = OvRenderEffects::shared()->create(type);
    effect->bindRenderRect(this);
    effect->setParams(params, true);
    attachToCore(effect);
    m_effects.append(QSharedPointer<OvRenderEffectObj>(effect));
    return effect;
}

void OvRenderRectBase::attachToCore(OvRenderEffectObj *effect)
{
    if (!m_info.renderItem || !effect->effCore())
        return;
    // The core adds an effect switched off; it draws what the effect's own
    // switch says.
    m_info.renderItem->AddEffect(effect->effCore());
    m_info.renderItem->SetEffectEnabled(effect->effCore(), effect->getEffectEnabled());
}

void OvRenderRectBase::addRenderEffectObj(OvRenderEffectObj *effect)
{
    if (!effect)
        return;
    effect->bindRenderRect(this);
    attachToCore(effect);
    QWriteLocker lock(&m_effectLock);
    m_effects.append(QSharedPointer<OvRenderEffectObj>(effect));
}

void OvRenderRectBase::removeRenderEffectObj(E_RenderEffectType type)
{
    QSharedPointer<OvRenderEffectObj> removed;
    QWriteLocker lock(&m_effectLock);
    for (int i = 0; i < m_effects.size(); ++i) {
        if (m_effects.at(i)->type() != type)
            continue;
        removed = m_effects.takeAt(i);
        if (m_info.renderItem && removed->effCore())
            m_info.renderItem->RemoveEffect(removed->effCore());
        // Removing is the one way an effect leaves the file's saved
        // "Effects"; a rectangle torn down keeps them.
        removed->bindData().removeFromParent();
        break;
    }
}

void OvRenderRectBase::removeAllRenderEffectObj()
{
    QWriteLocker lock(&m_effectLock);
    if (!m_info.renderItem)
        return;
    for (const auto &effect : qAsConst(m_effects)) {
        if (effect->effCore())
            m_info.renderItem->RemoveEffect(effect->effCore());
    }
}

OvRenderEffectObj *OvRenderRectBase::renderEffectObj(E_RenderEffectType type)
{
    QReadLocker lock(&m_effectLock);
    for (const auto &effect : qAsConst(m_effects)) {
        if (effect->type() == type)
            return effect.data();
    }
    return nullptr;
}

QList<QSharedPointer<OvRenderEffectObj>> OvRenderRectBase::effectObjList(bool)
{
    QReadLocker lock(&m_effectLock);
    return m_effects;
}

void OvRenderRectBase::setRenderEffectEnabled(E_RenderEffectType type, bool on)
{
    OvRenderEffectObj *effect = m_info.renderItem ? renderEffectObj(type) : nullptr;
    if (!effect || !effect->effCore())
        return;
    m_info.renderItem->SetEffectEnabled(effect->effCore(), on);
    effect->setEffectEnabled(on);
}

void OvRenderRectBase::setRenderEffectLineEdit(E_RenderEffectType type, bool on)
{
    OvRenderEffectObj *effect = m_info.renderItem ? renderEffectObj(type) : nullptr;
    if (effect && effect->effCore())
        effect->setEffectLineEdit(on);
}

void OvRenderRectBase::setRenderEffectParams(E_RenderEffectType type, QList<RenderEffectParam> &&params, bool push)
{
    // The values are kept even when the core cannot draw them, so the
    // project saves what the user set.
    if (OvRenderEffectObj *effect = renderEffectObj(type))
        effect->setParams(params, push);
}

void OvRenderRectBase::setHighLight(bool on)
{
    if (on == m_highLight)
        return;
    resetEffectAlpha(on ? 1.0f : 0.4f);
    m_highLight = on;
}

namespace {

// How one time-line value becomes one effect parameter.
enum class Op { Scale, Inverse, Wave, Hsla };

struct Step
{
    int param;
    int value;
    Op op;
    double divisor;
};

struct Row
{
    int type;
    int bit;
    QList<Step> steps;
};

Step div(int param, int value, double divisor) { return {param, value, Op::Scale, divisor}; }

QList<Row> buildRows()
{
    QList<Row> rows{
        {1, 17, {div(0, 0, 255), div(1, 1, 255), div(2, 2, 255), div(3, 3, 1)}},
        {9, 25, {div(1, 0, 100), div(0, 1, 100), div(2, 2, 100), div(3, 3, 100),
                 {4, 4, Op::Inverse, 1}, {5, 5, Op::Inverse, 1}}},
        {10, 26, {div(0, 0, 100), div(1, 1, 255), div(2, 2, 255), div(3, 3, 255), div(4, 4, 100)}},
        {11, 27, {div(0, 0, 100), div(1, 1, 100), div(3, 2, 100), div(2, 3, 1)}},
        {12, 28, {div(0, 0, 100), div(1, 1, 100), div(2, 2, 100), div(3, 3, 1)}},
        {13, 29, {div(0, 0, 100), div(1, 1, 100), div(2, 2, 1), div(3, 3, 1)}},
        {14, 30, {div(0, 0, 100), div(1, 1, 100), div(2, 2, 100)}},
        {15, 32, {div(2, 0, 100), div(3, 1, 100), div(0, 2, 100), div(1, 3, 1), div(4, 4, 2000)}},
        {16, 37, {div(0, 0, 100), div(1, 1, 100), div(2, 2, 100)}},
        {17, 38, {div(0, 0, 100), div(1, 1, 100), div(2, 2, 100)}},
        {18, 39, {div(0, 0, 10)}},
        {19, 40, {div(0, 0, 255), div(1, 1, 255), div(2, 2, 255), div(3, 3, 1), div(4, 4, 1), div(5, 5, 1)}},
        {20, 41, {{0, 0, Op::Wave, 1}, div(1, 1, 100), div(2, 2, 100)}},
        {21, 42, {{0, 0, Op::Wave, 1}, div(1, 1, 1)}},
        {23, 44, {div(0, 0, 100), div(1, 1, 100), div(2, 2, 100)}},
        {24, 45, {div(0, 0, 100)}},
        {25, 46, {{1, 0, Op::Hsla, 1}, {2, 1, Op::Hsla, 1}, {3, 2, Op::Hsla, 1}}},
        {26, 47, {div(1, 0, 100), div(2, 1, 100), div(3, 2, 100), div(4, 3, 100)}},
        {27, 48, {div(0, 0, 255), div(1, 1, 255), div(2, 2, 255), div(3, 3, 100), div(4, 4, 1), div(5, 5, 1),
                  div(6, 6, 1), div(7, 7, 1)}},
    };
    Row senior{29, 49, {}};
    for (int i = 0; i <= 14; ++i)
        senior.steps.append(div(i, i, 100));
    rows.append(senior);
    return rows;
}

const Row *rowOf(int type)
{
    static const QList<Row> rows = buildRows();
    for (const Row &row : rows) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

// The new value of a step; false when it has none (a value that is not a
// number leaves the parameter as it is).
bool stepValue(const Step &step, double v, double &out)
{
    switch (step.op) {
    case Op::Scale: out = v / step.divisor; return true;
    case Op::Inverse:
        // A mosaic keeps at least one block: fewer would hand the shader a
        // block larger than the picture, and 0 an infinite one.
        if (!std::isfinite(v))
            return false;
        out = 1.0 / std::max(1.0, v);
        return true;
    case Op::Wave: out = 5500 - 100 * v; return true;
    case Op::Hsla: out = (v + 100) / 200; return true;
    }
    return false;
}

// Writes the row into the parameters; true when a written value differs.
// A value or parameter list too short for the row leaves it alone.
bool applyRow(const Row &row, const QVector<double> &values, QList<RenderEffectParam> &params, bool &applied)
{
    applied = false;
    for (const Step &step : row.steps) {
        if (step.value >= values.size() || step.param >= params.size())
            return false;
    }
    if (row.type == 25 && params.isEmpty())
        return false;
    applied = true;
    bool changed = false;
    for (const Step &step : row.steps) {
        double out = 0;
        if (!stepValue(step, values.at(step.value), out))
            continue;
        const QVariant next(out);
        if (params.at(step.param).value != next)
            changed = true;
        params[step.param].value = next;
    }
    if (row.type == 25)
        params[0].value = QVariant(1.0);
    return changed;
}

} // namespace

void OvRenderRectBase::setTimeEffectParams(const OvTimeEffectValues &timeEffect, qint64 ms)
{
    QWriteLocker lock(&m_effectLock);
    quint64 mask = 0;
    const OvRenderEffects *effects = OvRenderEffects::shared();
    for (const QSharedPointer<OvRenderEffectObj> &effect : qAsConst(m_effects)) {
        const int kind = effects->timeLineKind(effect->type());
        if (kind == 0 || !timeEffect.isOn(kind))
            continue;
        QList<RenderEffectParam> params = effect->getParams();
        const QVector<double> values = timeEffect.valuesAt(kind, int(qBound<qint64>(INT_MIN, ms, INT_MAX)));
        if (const Row *row = rowOf(effect->type())) {
            bool applied = false;
            if (applyRow(*row, values, params, applied))
                mask |= quint64(1) << row->bit;
            if (!applied)
                continue;
        }
        effect->setParams(params, true);
    }
    // Only a program file item hears which of its effects changed.
    auto *file = dynamic_cast<OvProgramFileItemBase *>(m_info.owner);
    if (mask && file)
        OvMsgEngine::instance()->sendMessage(dynamic_cast<QObject *>(file), MsgTimeEffectsChanged, mask, true);
}
