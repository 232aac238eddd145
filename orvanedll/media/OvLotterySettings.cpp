#include "media/OvLotterySettings.h"

QStringList OvLotterySettings::personNames() const
{
    QStringList names;
    for (const QString &file : persons)
        names.append(personName(file));
    return names;
}

int OvLotterySettings::prizesOf(const QString &award) const
{
    for (const Award &entry : awards)
        if (entry.first == award)
            return entry.second;
    return 0;
}

bool OvLotterySettings::operator==(const OvLotterySettings &other) const
{
    return title == other.title && folder == other.folder && persons == other.persons && awards == other.awards;
}

namespace {
const QString settingsName = QStringLiteral("LotterySettings");
const QString awardName = QStringLiteral("Award");
}

void OvLotterySettings::writeTo(OvDataPack pack) const
{
    OvDataPack settings;
    settings.setName(settingsName);
    settings.setValue(QStringLiteral("title"), title);
    settings.setValue(QStringLiteral("folder"), folder);
    settings.setValue(QStringLiteral("persons"), persons);
    for (const Award &award : awards) {
        OvDataPack entry;
        entry.setName(awardName);
        entry.setValue(QStringLiteral("name"), award.first);
        entry.setValue(QStringLiteral("prizes"), award.second);
        settings.appendChild(entry);
    }
    pack.appendChild(settings);
}

bool OvLotterySettings::readFrom(const OvDataPack &pack)
{
    const OvDataPack settings = pack.child(settingsName);
    if (settings.name() != settingsName)
        return false;
    title = settings.value(QStringLiteral("title")).toString();
    folder = settings.value(QStringLiteral("folder")).toString();
    persons = settings.value(QStringLiteral("persons")).toStringList().mid(0, mostEntries);
    awards.clear();
    for (const OvDataPack &entry : settings.children()) {
        if (awards.size() >= mostEntries)
            break;
        if (entry.name() == awardName)
            awards.append({entry.value(QStringLiteral("name")).toString(), entry.value(QStringLiteral("prizes")).toInt()});
    }
    return true;
}
