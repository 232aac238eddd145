#pragma once
// What the main window's menu commands borrow from subsystems that build on
// the shell: dialog contents and tool widgets by class name (the operations
// of absent subsystems are in OvWindowServices). Each subsystem registers its
// contents when it is made; what is not registered is absent, and the window
// leaves its entry without effect (or shows a placeholder in a tool window).
// Main thread only.
//
// Contents with results agree on these records (OvDialogContentBase's
// setParam/getParam):
//  - "OvHostSetDlg", "OvSlaveSetDlg": getParam(QVariantMap *) gives the
//    settings to apply; "OvControlSetDlg" applies its own values.
//  - "OvExportProject": setParam(OvDataPack *) with the project's pack before
//    the run; getParam(QString *) gives the target file (folder joined with
//    the file name).
//  - "OvDeviceSelectionWidget" (slaves): setParam(QStringList *) with the
//    known stations; getParam(QStringList *) gives the selected ones.
#include <QHash>
#include <QString>
#include <functional>

class QWidget;

class OvShellExtensions
{
public:
    using ContentFactory = std::function<QWidget *(QWidget *parent)>;

    static OvShellExtensions &shared();

    void registerContent(const QString &className, const ContentFactory &factory);
    void unregisterContent(const QString &className);
    bool hasContent(const QString &className) const;
    // The factory registered for the class; empty when none is.
    ContentFactory factory(const QString &className) const;
    // A new content of the class, or null when none is registered.
    QWidget *createContent(const QString &className, QWidget *parent) const;

private:
    QHash<QString, ContentFactory> contents;
};
