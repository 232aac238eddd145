#include "shell/OvHibernate.h"

#include "shell/OvLogCategories.h"

#include "process/OvPowerControl.h"

OvHibernate::OvHibernate(QObject *parent) : QObject(parent) {}

OvHibernate::~OvHibernate()
{
    stop();
}

void OvHibernate::start()
{
    if (started)
        return;
    started = true;
    const QString who = QStringLiteral("Orvane");
    const QString why = QStringLiteral("A show is running");
    QString systemError;
    QString displayError;
    OvPowerControl *power = OvPowerControl::system();
    displayInhibitor = power->keepDisplayAwake(who, why, &displayError);
    inhibitor = power->keepAwake(who, why, &systemError);
    if (!inhibitor && !displayInhibitor)
        qCInfo(orvaneCategory).noquote() << "The machine may sleep and the displays blank while the program runs:"
                                         << systemError << "/" << displayError;
    else if (!displayInhibitor)
        qCInfo(orvaneCategory).noquote() << "The displays may blank while the program runs:" << displayError;
}

void OvHibernate::stop()
{
    displayInhibitor.reset();
    inhibitor.reset();
    started = false;
}
