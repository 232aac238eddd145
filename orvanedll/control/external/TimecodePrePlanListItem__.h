#pragma once
// One row of a time-code sequence's page: the pre-plan's thumbnail (48 x 28
// or null), its display name, the moment as text and whether time code
// opened it last. The model hands whole rows to the delegate in QVariants.
#include <QMetaType>
#include <QPixmap>
#include <QString>

struct TimecodePrePlanListItem__
{
    QPixmap thumbnail;
    QString name;
    QString timeText;
    bool playing = false;
};

Q_DECLARE_METATYPE(TimecodePrePlanListItem__)
