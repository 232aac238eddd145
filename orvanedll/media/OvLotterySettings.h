#pragma once
// What a prize draw is set up with: its title (also the item's name), the
// folder of the person pictures, the pictures' file names (a person's name
// is the file name up to its first "."), and the awards with their number
// of prizes.
#include "datapack/OvDataPack.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

struct OvLotterySettings
{
    using Award = QPair<QString, int>;

    QString title;
    QString folder;
    QStringList persons;
    QVector<Award> awards;

    static QString personName(const QString &fileName) { return fileName.section(QLatin1Char('.'), 0, 0); }
    QStringList personNames() const;
    // The prizes of the award; 0 for an award the list lacks.
    int prizesOf(const QString &award) const;
    bool operator==(const OvLotterySettings &other) const;

    // Saved with the item: a child "LotterySettings" with "title", "folder"
    // and "persons", and a child "Award" ("name", "prizes") per award.
    void writeTo(OvDataPack pack) const;
    // False when the pack holds no settings (the item keeps its own).
    // At most mostEntries persons and awards are read.
    static constexpr int mostEntries = 100000;
    bool readFrom(const OvDataPack &pack);
};

struct OvLotteryWinner
{
    QString name;
    QString award;
    bool givenUp = false;
};
