#pragma once
// The fixed vocabulary every external control input drives: for each
// external-control command its category, effect sub-group, display name, a
// setter that carries it out with one integer value and a getter that reads
// its present value back (-1 when there is none). Filled once by the
// constructor and only read afterwards. Setters and getters reach the show's
// models and the user-operation facade, so they run on the main thread.
#include "control/external/ExternalControlID.h"

#include "singleton/Instance.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class OvExternalControlDatas : public QObject, public Instance<OvExternalControlDatas>
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;
    using Setter = std::function<void(ExternalControlID id, int value)>;
    using Getter = std::function<int(ExternalControlID id)>;
    struct Record
    {
        int category;
        int subGroup;
        int id;
    };
    enum Category { General = 0, EffectParameters = 1, PreplanCalls = 2 };
    // The render effect types of the three effect sub-groups.
    enum EffectType { StrobeType = 19, AutoMoveType = 20, AutoScaleType = 21 };

    OvExternalControlDatas();

    QString commandName(int id) const { return m_commandNames.value(id); }
    QString categoryName(int category) const { return m_categoryNames.value(category); }
    QString effectGroupName(int subGroup) const { return m_effectGroupNames.value(subGroup); }
    QList<int> categories() const;
    QList<int> effectGroups(int category) const;
    QList<int> commandIds(int category, int subGroup) const;
    int categoryOf(int id) const;
    const QList<Record> &records() const { return m_records; }
    Setter setter(int id) const { return m_setters.value(id); }
    // Empty also for an id without a setter.
    Getter getter(int id) const;

    // The render effect type a category-1 command acts on; -1 for others.
    static int effectTypeOf(int id);

private:
    void fillNames();
    void fillRecords();
    void fillGeneralCommands();
    void fillEffectCommands();
    void fillPreplanCommands();
    void add(int id, const Setter &setter, const Getter &getter);

    QHash<int, QString> m_categoryNames;
    QHash<int, QString> m_effectGroupNames;
    QHash<int, QString> m_commandNames;
    QList<Record> m_records;
    QHash<int, Setter> m_setters;
    QHash<int, Getter> m_getters;
};
