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
