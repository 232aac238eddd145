// The clone chain of pre-plans, their neighbours in the library and the names
// of new ones.
#include "library/OvPrePlanMediaItem.h"

#include "library/OvLibraryLog.h"
#include "media/E_MediaType.h"
#include "media/OvMediaManager.h"

#include <QCoreApplication>
#include <QSet>

bool OvPrePlanMediaItem::setCloneSource(OvPrePlanMediaItem *source)
{
    // Links come from packs too; a loop would make every walk up the chain
    // endless, so a source at or below this item is refused.
    for (OvPrePlanMediaItem *step = source; step; step = step->m_cloneSource) {
        if (step == this) {
            qCWarning(lcLibrary) << "refused to make" << source->name() << "the clone source of" << name()
                                 << "since it is cloned from it";
            return false;
        }
    }
    if (m_cloneSource)
        m_cloneSource->m_subPrePlans.removeAll(this);
    m_cloneSource = source;
    if (source)
        source->m_subPrePlans.append(this);
    m_prePlan->cloneFrom = source ? source->guid() : QStringLiteral("{nullptr_guid}");
    return true;
}

OvPrePlanMediaItem *OvPrePlanMediaItem::cloneSource(bool toRoot) const
{
    OvPrePlanMediaItem *source = m_cloneSource;
    if (!toRoot)
        return source;
    while (source && source->m_cloneSource)
        source = source->m_cloneSource;
    return source;
}

QList<OvPrePlanMediaItem *> OvPrePlanMediaItem::subPrePlans() const
{
    QList<OvPrePlanMediaItem *> clones;
    for (const QPointer<OvPrePlanMediaItem> &clone : m_subPrePlans) {
        if (clone)
            clones.append(clone.data());
    }
    return clones;
}

OvPrePlanMediaItem *OvPrePlanMediaItem::nextOfRoot() const
{
    return neighbourOfRoot(true);
}

OvPrePlanMediaItem *OvPrePlanMediaItem::previousOfRoot() const
{
    return neighbourOfRoot(false);
}

OvPrePlanMediaItem *OvPrePlanMediaItem::neighbourOfRoot(bool next) const
{
    const OvPrePlanMediaItem *root = cloneSource(true);
    if (!root)
        root = this;
    OvMediaNode *group = root->parent();
    if (!group)
        return nullptr;
    OvMediaNode *neighbour = next ? group->nextChild(root) : group->previousChild(root);
    return qobject_cast<OvPrePlanMediaItem *>(neighbour);
}

QString OvPrePlanMediaItem::makePrePlanName(int kind, bool kv, const QString &proposal)
{
    QSet<QString> taken;
    if (OvMediaManager *manager = OvMediaManager::instance()) {
        for (OvMediaItemBase *item : manager->mediaItemsOfType(MT_PrePlan)) {
            if (qobject_cast<OvPrePlanMediaItem *>(item))
                taken.insert(item->name());
        }
    }
    const auto translated = [](const char *text) { return QCoreApplication::translate("OvPrePlanMediaItem", text); };
    const auto firstFree = [&taken](const QString &stem) {
        for (int number = 1;; ++number) {
            const QString candidate = stem + QString::number(number);
            if (!taken.contains(candidate))
                return candidate;
        }
    };
    if (kind == PPDT_PrePlan) {
        const QString stem = kv ? translated("主KV") : translated("预案");
        // A clashing proposal is not numbered itself: the stem is.
        return !proposal.isEmpty() && !taken.contains(proposal) ? proposal : firstFree(stem);
    }
    const QString stem = kv ? translated("主KV") : kind == PPDT_Program ? translated("节目") : translated("子节目");
    return firstFree(stem);
}
