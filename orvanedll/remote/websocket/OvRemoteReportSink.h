#pragma once
// Where the rest of the program reports to the remote-control service: which
// pre-plans the output and pre-edit stages use, web pages loaded and placed
// files moved. The service installs one while it lives. It keeps the two
// pre-plan marks while the server runs (a project's open or close clears
// them) and tells the signed-in client of each new mark and of each loaded
// page; the moved files reach the service as bus message 2602, posted to it
// alone with the files' GUIDs.
#include "commands/OvRemoteFileReport.h"
#include "library/OvRemoteCueReport.h"
#include "media/OvWebPageReport.h"

#include <QJsonObject>
#include <QPointer>

#include <functional>

class QObject;

class OvRemoteReportSink : public OvRemoteCueReport, public OvWebPageReport, public OvRemoteFileReport
{
public:
    using Notify = std::function<void(const QJsonObject &)>;
    // Whether the server runs now; where notifications go; who hears 2602.
    OvRemoteReportSink(std::function<bool()> serverRuns, Notify notify, QObject *service);
    ~OvRemoteReportSink() override;

    void outputPrePlanChanged(const QString &id) override;
    void preeditPrePlanChanged(const QString &id) override;
    void webPageLoaded(const QString &itemId, const QString &url) override;
    void filesMoved(const QList<OvProgramFileItem *> &files) override;
    void clearMarks();
    // Tells the client the two marks.
    void sendPreplanUsingMark();

    QString outputPrePlan() const { return output; }
    QString editingPrePlan() const { return editing; }

private:
    std::function<bool()> serverRuns;
    Notify notify;
    QPointer<QObject> service;
    QString output;
    QString editing;
};
