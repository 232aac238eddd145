#pragma once
// The week-day names of the analogue clock's lower text, Monday first, each
// followed by one space, translated when the object is made.
#include <QObject>
#include <QStringList>

class OvWeek : public QObject
{
    Q_OBJECT
public:
    explicit OvWeek(QObject *parent = nullptr);

    // The name of an ISO day of the week (1 Monday to 7 Sunday); empty for
    // any other number.
    QString dayName(int isoDay) const;

    QStringList names;
};
