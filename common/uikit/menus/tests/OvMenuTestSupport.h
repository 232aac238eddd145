#pragma once
// Helpers of the menu tests: a text dump of a built menu (ids, texts,
// shortcuts, icons, hidden and disabled marks, in the order shown), a bus
// receiver of message 1006 and stand-ins for the neighbouring subsystems.
#include "menus/OvCaptionState.h"
#include "menus/OvDynamicMenu.h"
#include "menus/OvMenuServices.h"
#include "support/OvQtPrinters.h"

#include <QObject>
#include <QStringList>
#include <QVector>

namespace MenuTest {

// One line per action: "<indent><id> <text> [<shortcut>] {<icon>}" plus " H"
// when hidden and " D" when disabled; "---" for separators. Sub-menu contents
// follow their entry, indented by two spaces. Icons are named by the file
// whose picture they show ("null", "gouxuan", ...; "?" for none known).
QString dump(const OvDynamicMenu *menu);
QString iconName(const QIcon &icon);

class BusReceiver : public QObject
{
public:
    BusReceiver();
    ~BusReceiver() override;
    QVector<int> ids;

protected:
    void customEvent(QEvent *event) override;
};

class FakeServices : public OvMenuServices
{
public:
    QStringList recent;
    bool reservedActive = false;
    bool reservedExists = false;
    QStringList prePlans;
    QStringList mainKv;
    bool program = false;
    bool layer = false;
    QVector<int> instructions;
    QVector<bool> layersAdded;
    QVector<bool> follow;

    int recentProjectCount() const override { return recent.size(); }
    QString recentProjectPath(int i) const override { return recent.value(i); }
    bool activeGroupIsReservedMainKv() const override { return reservedActive; }
    bool hasReservedMainKvGroup() const override { return reservedExists; }
    QStringList prePlanEntries() const override { return prePlans; }
    QStringList mainKvPrePlanNames() const override { return mainKv; }
    bool hasCurrentProgram() const override { return program; }
    bool currentProgramHasLayer() const override { return layer; }
    void addLayer(bool atCurrent) override { layersAdded.append(atCurrent); }
    void addTimeLineInstruction(int kind) override { instructions.append(kind); }
    void setTimeLineFollow(bool on) override { follow.append(on); }
};

class FakeCaptionState : public OvCaptionState
{
public:
    bool projectOpen = false;
    int groupType = -1;
    int relations = 0;
    int role = 2;
    int topology = 1;
    bool isProjectOpen() const override { return projectOpen; }
    int currentTabGroupType() const override { return groupType; }
    bool hasStationRelation(int bit) const override { return relations & bit; }
    int stationRoleValue() const override { return role; }
    int displayTopology() const override { return topology; }
};

}
