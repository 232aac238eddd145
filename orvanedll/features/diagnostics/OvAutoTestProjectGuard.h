#pragma once
// Which projects the tester may change and delete: those it made, and those
// whose folder or file is named with the tester's prefix "自动化工程-".
#include <QHash>
#include <QSet>
#include <QString>

class OvAutoTestProjectGuard
{
public:
    static QString prefix();
    static bool hasTestPrefix(const QString &path);

    // A project the tester is about to make.
    void remember(const QString &path);
    bool isTestProject(const QString &path) const;

private:
    bool decide(const QString &path) const;

    QSet<QString> made;
    // The answers so far: every tick asks about the open project, and some
    // operations about each recent one.
    mutable QHash<QString, bool> answers;
    mutable QString lastPath;
    mutable bool lastAnswer = false;
};
