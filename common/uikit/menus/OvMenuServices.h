#pragma once
// What the menu builders ask other subsystems while they build a menu: the
// recent projects, the media library's groups and pre-plans, the current
// program of the time line and the entries that the time line and the window
// layout add themselves. The application installs one object that answers
// through the real subsystems (OvMenuManager::setServices); without one every
// answer is "nothing there".
#include <QString>
#include <QStringList>

class QMenu;

class OvMenuServices
{
public:
    virtual ~OvMenuServices();

    // Project recorder: the recent projects, newest first.
    virtual int recentProjectCount() const;
    virtual QString recentProjectPath(int index) const;

    // Media manager.
    // The active group is the reserved main-KV group.
    virtual bool activeGroupIsReservedMainKv() const;
    // The reserved main-KV group exists.
    virtual bool hasReservedMainKvGroup() const;
    // Every pre-plan of every pre-plan group as "group-pre-plan", groups in
    // library order, pre-plans in group order.
    virtual QStringList prePlanEntries() const;
    // Names of the pre-plans whose parent group is the main-KV group.
    virtual QStringList mainKvPrePlanNames() const;

    // Programs and time line.
    virtual bool hasCurrentProgram() const;
    virtual bool currentProgramHasLayer() const;
    // Adds a layer to the current program: appended, or at its current layer.
    virtual void addLayer(bool atCurrentLayer);
    // Adds an instruction (0 jump, 1 pause, 2 stop, 3 play) to the current
    // layer at the time line's position and refreshes the time line there.
    virtual void addTimeLineInstruction(int kind);
    // Sets the follow mode of every time pointer of the active window.
    virtual void setTimeLineFollow(bool follow);
    // The time line's own entries ("更多", "淡入淡出").
    virtual void appendTimeLineEntries(QMenu *menu);
    // The window-layout entries of the free layout.
    virtual void appendWindowLayoutEntries(QMenu *menu);
};
