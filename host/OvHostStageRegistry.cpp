#include "OvHostStageRegistry.h"

#include "stage/OvStageItem.h"

namespace {

struct FixedStage
{
    const char *id;
    const char *name;
};

// The ids are those the whole system looks the fixed stages up by.
const FixedStage fixedStages[] = {
    {"{149E763C-327B-4438-A932-65C8D4131485}", "RealStage"},
    {"{2C9AD52A-8AD8-42CD-B2AE-22F718A46C62}", "PreeditStage"},
    {"{30ADCC20-7745-4EF4-A0C0-0EC15BFD740C}", "W6RealStage"},
    {"{0707F2BA-3C29-49E9-929E-302A33AF785F}", "W6PreviewStage"},
};

} // namespace

OvHostStageRegistry::OvHostStageRegistry(StageMaker maker) : m_maker(std::move(maker)) {}

OvHostStageRegistry::~OvHostStageRegistry()
{
    m_current = nullptr;
    // Newest first: stages made later may show canvases of earlier ones.
    while (!m_stages.isEmpty())
        destroy(m_stages.takeLast().stage);
}

void OvHostStageRegistry::destroy(OvStageItem *stage)
{
    // Through the stage's QObject part: its destructor is virtual there.
    delete static_cast<QObject *>(stage);
}

void OvHostStageRegistry::prepareStages()
{
    for (const FixedStage &fixed : fixedStages) {
        const QString id = QString::fromLatin1(fixed.id);
        if (!stage(id))
            createStage(id, QString::fromLatin1(fixed.name));
    }
}

void OvHostStageRegistry::releaseStages()
{
    // The fixed stages stay for the next project; only the choice of the
    // current one ends with the project.
    m_current = nullptr;
}

OvStageItem *OvHostStageRegistry::createStage(const QString &id, const QString &name)
{
    OvStageItem *made = m_maker ? m_maker(id, name) : nullptr;
    if (made)
        m_stages.append({id, made});
    return made;
}

void OvHostStageRegistry::removeStage(const QString &id)
{
    removeStage(stage(id));
}

void OvHostStageRegistry::removeStage(OvStageItem *stage)
{
    for (int i = 0; stage && i < m_stages.size(); ++i) {
        if (m_stages.at(i).stage != stage)
            continue;
        m_stages.removeAt(i);
        if (m_current == stage)
            m_current = nullptr;
        destroy(stage);
        return;
    }
}

OvStageItem *OvHostStageRegistry::stage(const QString &id)
{
    for (const Kept &kept : std::as_const(m_stages)) {
        if (kept.id == id)
            return kept.stage;
    }
    return nullptr;
}

QList<OvStageItem *> OvHostStageRegistry::stages(const std::function<bool(OvStageItem *)> &filter)
{
    QList<OvStageItem *> accepted;
    const QList<Kept> all = m_stages;
    for (const Kept &kept : all) {
        if (!filter || filter(kept.stage))
            accepted.append(kept.stage);
    }
    return accepted;
}

void OvHostStageRegistry::setCurrentStage(OvStageItem *stage)
{
    if (!stage) {
        m_current = nullptr;
        return;
    }
    for (const Kept &kept : std::as_const(m_stages)) {
        if (kept.stage == stage)
            m_current = stage;
    }
}
