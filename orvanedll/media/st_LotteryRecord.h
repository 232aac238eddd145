#pragma once
// One drawn winner: the participant's picture file name, the prize as it was
// named at the draw, and whether the winner gave the prize up.
#include <QString>

struct st_LotteryRecord
{
    QString person;
    QString prize;
    bool givenUp = false;

    bool operator==(const st_LotteryRecord &other) const
    {
        return person == other.person && prize == other.prize && givenUp == other.givenUp;
    }
};
