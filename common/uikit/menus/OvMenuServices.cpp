#include "menus/OvMenuServices.h"

#include <QApplication>
#include <QWidget>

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

// Every time pointer of the window takes the new colour; the pointers live
// in the time line's library, which this one does not link, so they are
// reached by class name and their invokable setter.
void OvMenuServices::setTimeLineFollow(bool follow)
{
    QWidget *window = QApplication::activeWindow();
    if (!window)
        return;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // Rows popped out of the panel float beside it, under the same window.
    for (QWidget *widget : widgets) {
        if (widget->inherits("OvTimePointer"))
            QMetaObject::invokeMethod(widget, "setFollow", Qt::DirectConnection, Q_ARG(bool, follow));
    }
}
void OvMenuServices::appendTimeLineEntries(QMenu *) {}
void OvMenuServices::appendWindowLayoutEntries(QMenu *) {}
