#pragma once
// Turns the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) into
// a Qt signal on the thread that installed them, so the program can close the
// way it closes when the operator quits. A signal the program was started
// with ignored (SIGINT and SIGHUP of a background job) stays ignored. Only
// the first request is announced; later ones are already being served.
#include <QObject>

class QSocketNotifier;

class OvTerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit OvTerminationSignals(QObject *parent = nullptr);
    ~OvTerminationSignals() override;

    // False (with a logged reason) when the handlers could not be installed.
    bool isInstalled() const { return notifier != nullptr; }

Q_SIGNALS:
    void terminationRequested(int signalNumber);

private:
    void onSignal();

    QSocketNotifier *notifier = nullptr;
    bool announced = false;
};
