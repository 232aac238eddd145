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
    QString error;
    inhibitor = OvPowerControl::system()->keepAwake(QStringLiteral("Orvane"),
                                                    QStringLiteral("A show is running"), &error);
    if (!inhibitor)
        qCInfo(orvaneCategory).noquote() << "The machine may sleep while the program runs:" << error;
}

void OvHibernate::stop()
{
    inhibitor.reset();
}
