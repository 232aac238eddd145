#include "control/centralcontrol/OvAbstractCentralCtrlModule.h"

namespace CentralControl {

OvAbstractCentralCtrlModule::OvAbstractCentralCtrlModule(QObject *parent) : QObject(parent) {}

void OvAbstractCentralCtrlModule::setModuleName(const QString &)
{
    emit moduleNameChangedSignal(this);
}

void OvAbstractCentralCtrlModule::setVisible(bool visible)
{
    m_visible = visible;
}

bool OvAbstractCentralCtrlModule::isVisible()
{
    return m_visible;
}

void OvAbstractCentralCtrlModule::setModuleType(int type)
{
    m_moduleType = type;
}

int OvAbstractCentralCtrlModule::moduleType()
{
    return m_moduleType;
}

} // namespace CentralControl
