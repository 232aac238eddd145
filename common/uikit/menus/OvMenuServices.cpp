#include "menus/OvMenuServices.h"

OvMenuServices::~OvMenuServices() = default;
int OvMenuServices::recentProjectCount() const { return 0; }
QString OvMenuServices::recentProjectPath(int) const { return QString(); }
bool OvMenuServices::activeGroupIsReservedMainKv() const { return false; }
bool OvMenuServices::hasReservedMainKvGroup() const { return false; }
QStringList OvMenuServices::prePlanEntries() const { return {}; }
QStringList OvMenuServices::mainKvPrePlanNames() const { return {}; }
bool OvMenuServices::hasCurrentProgram() const { return false; }
bool OvMenuServices::currentProgramHasLayer() const { return false; }
void OvMenuServices::addLayer(bool) {}
void OvMenuServices::addTimeLineInstruction(int) {}
void OvMenuServices::setTimeLineFollow(bool) {}
void OvMenuServices::appendTimeLineEntries(QMenu *) {}
void OvMenuServices::appendWindowLayoutEntries(QMenu *) {}
