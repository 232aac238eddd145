#pragma once
// A named desktop that the operator never sees: a private X display on which
// helper programs (the office runners) are started. Desktops are shared by
// name: opening a name that is open already gives the same desktop. The
// display ends when the last handle to it is closed. Open and close a
// desktop on one thread (the display server is that thread's child process).
#include <QProcessEnvironment>
#include <QString>
#include <memory>

class OvXvfbDisplay;

class OvHiddenDesktop
{
public:
    ~OvHiddenDesktop();
    OvHiddenDesktop(const OvHiddenDesktop&) = delete;
    OvHiddenDesktop& operator=(const OvHiddenDesktop&) = delete;

    // The open desktop of that name, or a new one; null when it cannot be made.
    static std::shared_ptr<OvHiddenDesktop> openOrCreate(const QString& name, QString* error = nullptr);
    static bool isOpen(const QString& name);

    QString name() const;
    QString displayName() const;
    QProcessEnvironment environment() const;

private:
    explicit OvHiddenDesktop(const QString& name);

    QString m_name;
    std::unique_ptr<OvXvfbDisplay> m_display;
};
