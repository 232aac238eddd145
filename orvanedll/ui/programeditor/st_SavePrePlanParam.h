#pragma once
// What the save-as-pre-plan dialog exchanges with its opener: the name (as
// typed, untrimmed) and whether the new item is called as an insert ("插播")
// rather than as the main program.
#include <QString>

struct st_SavePrePlanParam
{
    QString name;
    bool insert = false;
};
