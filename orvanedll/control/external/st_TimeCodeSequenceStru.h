#pragma once
// The record the time-code sequence dialog edits: the sequence's name and
// GUID (empty for a sequence not stored yet) and its pre-plans in play
// order, each with its time in milliseconds since midnight (-1: no time).
#include <QList>
#include <QString>

struct st_TimeCodeSequenceStru
{
    struct Item
    {
        QString preplanGuid;
        qint64 timeMs = -1;
        bool operator==(const Item &other) const { return preplanGuid == other.preplanGuid && timeMs == other.timeMs; }
    };

    QString name;
    QString guid;
    QList<Item> items;
};
