#pragma once
// What a random test operation uses of the testing dialog that runs it.
#include <QString>

class OvAutoTestProjectGuard;
class OvAutoTestTarget;

class OvAutoTestHost
{
public:
    virtual ~OvAutoTestHost() = default;
    virtual void appendLog(const QString &text) = 0;
    // The line of `head` followed by `tail`; a host may keep the two apart
    // until the line is shown.
    virtual void appendLog(const QString &head, const QString &tail) { appendLog(head + tail); }
    // The folder the operations take media files and folders from.
    virtual QString mediaFolder() const = 0;
    // The timer interval in milliseconds.
    virtual int interval() const = 0;
    // The "小工具" option: the tools group joins the program-file draws.
    virtual bool toolsTicked() const = 0;
    virtual OvAutoTestTarget &target() const = 0;
    // The projects the tester may change and delete.
    virtual OvAutoTestProjectGuard &projectGuard() const = 0;
};
