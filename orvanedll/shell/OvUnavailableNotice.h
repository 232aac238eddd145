#pragma once
// Tells the operator that a function needs a part of the program this build
// does not include. Entries whose part is absent are disabled; where a flow
// has to run up to the missing part (a project dialog's OK, a role switch's
// settings dialog) it ends in this framed box instead of in silence.
#include <QCoreApplication>
#include <QString>

class QWidget;

class OvUnavailableNotice
{
    Q_DECLARE_TR_FUNCTIONS(OvUnavailableNotice)
public:
    // "This function is not available in this build."
    static QString text();
    // The same for creating and opening projects.
    static QString projectsText();
    // "Needs “part”, which this build does not include." for an entry's tool
    // tip or a status-bar message; `part` as the operator knows it.
    static QString needs(const QString &part);
    // A modal information box titled `title`; `parent` may be null.
    static void show(QWidget *parent, const QString &title, const QString &text);
};
