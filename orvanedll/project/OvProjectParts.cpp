#include "project/OvProjectParts.h"

OvProjectParts &OvProjectParts::shared()
{
    static OvProjectParts parts;
    return parts;
}

const QStringList &OvProjectParts::childNames()
{
    static const QStringList names{
        QStringLiteral("MonitorLayout"), QStringLiteral("Programs"),      QStringLiteral("Medialibs"),
        QStringLiteral("TmpLib"),        QStringLiteral("PrePlanLib"),    QStringLiteral("ProgramLib"),
        QStringLiteral("SubProgramLib"), QStringLiteral("ScheduledTasks"), QStringLiteral("VideoRecord"),
        QStringLiteral("TimeCode"),      QStringLiteral("AudioPlay"),     QStringLiteral("Serialization")};
    return names;
}

void OvProjectParts::install(const QString &name, const Part &part)
{
    if (!part.pack && !part.load && !part.clear && !part.start)
        parts.remove(name);
    else
        parts.insert(name, part);
}

bool OvProjectParts::isInstalled(const QString &name) const
{
    return parts.contains(name);
}

OvDataPack OvProjectParts::pack(const QString &name) const
{
    const auto part = parts.constFind(name);
    if (part != parts.cend() && part->pack) {
        OvDataPack given = part->pack();
        if (given.isValid()) {
            given.setName(name);
            return given;
        }
    }
    OvDataPack copy = kept.value(name, OvDataPack::nullHandle());
    copy = copy.isValid() ? copy.clone() : OvDataPack();
    copy.setName(name);
    return copy;
}

void OvProjectParts::load(const QString &name, const OvDataPack &child, bool reload)
{
    kept.insert(name, child.clone());
    const auto part = parts.constFind(name);
    if (part != parts.cend() && part->load)
        part->load(child, reload);
}

void OvProjectParts::start(const QString &name, const OvDataPack &templateChild)
{
    const OvDataPack child = templateChild.isValid() ? templateChild.clone() : OvDataPack();
    kept.insert(name, child.clone());
    const auto part = parts.constFind(name);
    if (part != parts.cend() && part->start)
        part->start(child);
}

void OvProjectParts::keep(const QString &name, const OvDataPack &child)
{
    kept.insert(name, child.clone());
}

void OvProjectParts::clear(const QString &name)
{
    kept.remove(name);
    const auto part = parts.constFind(name);
    if (part != parts.cend() && part->clear)
        part->clear();
}
