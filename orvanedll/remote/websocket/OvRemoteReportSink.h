#pragma once
// Where the rest of the program reports to the remote-control service: which
// pre-plans the output and pre-edit stages use, web pages loaded and placed
// files moved. The service installs one while it lives. It keeps the two
// pre-plan marks while the server runs (a project's open or close clears
// them); the page and file reports reach no client yet and are dropped.
#include "commands/OvRemoteFileReport.h"
#include "library/OvRemoteCueReport.h"
#include "media/OvWebPageReport.h"

#include <functional>

class OvRemoteReportSink : public OvRemoteCueReport, public OvWebPageReport, public OvRemoteFileReport
{
public:
    // Whether the server runs now.
    explicit OvRemoteReportSink(std::function<bool()> serverRuns);
    ~OvRemoteReportSink() override;

    void outputPrePlanChanged(const QString &id) override;
    void preeditPrePlanChanged(const QString &id) override;
    void clearMarks();

    QString outputPrePlan() const { return output; }
    QString editingPrePlan() const { return editing; }

private:
    std::function<bool()> serverRuns;
    QString output;
    QString editing;
};
