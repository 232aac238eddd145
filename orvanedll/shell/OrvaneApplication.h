#pragma once
// The application object: the Qt application with the command-line record,
// the single-instance guard, resources, style sheet and translations, and the
// start-up of the process-wide services. Its notify() keeps station-network
// messages away until the network has its core, and mouse and key input away
// while a project opens or closes.
//
// One per process, made by CreateOrvApp; the host owns it and destroys it
// last. Its destructor runs the exit hooks.
#include "shell/OvInstanceLock.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLocalSocket;

class OrvaneApplication : public QApplication
{
    Q_OBJECT
public:
    OrvaneApplication(int &argc, char **argv);
    ~OrvaneApplication() override;

    static OrvaneApplication *current();

    bool notify(QObject *receiver, QEvent *event) override;

    // True when this process is the first instance and listens; false when
    // another instance answered (the command line was handed to it).
    bool setupSingleInstance();
    bool isFirstInstance() const { return mainServer != nullptr; }
    // Stops listening (the main window's first close).
    void closeServers();

    // What the start found it cannot write (settings, logs, the recent
    // list) in the operator's words; empty when every folder takes writes.
    QString unwritableFoldersText() const { return unwritableText; }
    // Why an option of the command line was refused; empty when none was.
    QString refusedArgumentText() const;

    bool isDisplayVariant() const { return displayVariant; }
    QString productName() const { return product; }
    // "<product>5127webengine" and "Orvane_Display5127webengine".
    static QString mainServerName(const QString &productName);
    static QString displayServerName();

Q_SIGNALS:
    // A second start handed over these arguments (already checked to come
    // from this user).
    void commandLineReceived(const QStringList &arguments);

public Q_SLOTS:
    void newLocalSocketConnection();

private:
    // Runs before Qt starts: turns off a shader cache that cannot be written.
    static int &prepareProcess(int &argc);
    bool takeInstanceLock(const QString &mainPath);
    void checkWritableFolders();
    void recordCommandLine();
    void followTerminationSignals();
    void installTranslations();
    void startApplicationServices();
    QLocalServer *listenOn(const QString &name, const char *failureText);
    void readHandOver(QLocalSocket *socket);
    void actOnHandOver(const QStringList &arguments);

    QLocalServer *mainServer = nullptr;
    QLocalServer *displayServer = nullptr;
    std::unique_ptr<OvInstanceLock> instanceLock;
    QString product;
    bool displayVariant = false;
    QStringList arguments;
    QString unwritableText;
    QString refusedArgument;
};
