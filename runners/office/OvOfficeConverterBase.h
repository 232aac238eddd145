#pragma once
// The base of the office converters: the document and the parameter of the
// Open message, the commands the link hands on, the closing chain run when
// the runner ends, the four reports to the main program and a watchdog over
// automation calls that may never come back.
#include <QObject>
#include <QString>
#include <QVariant>

#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>

class QTimer;
class OvOfficeRunner;

class OvOfficeConverterBase : public QObject
{
    Q_OBJECT
public:
    // After a hang was reported, how long the runner may take to end on its own.
    static constexpr int hangGraceMs = 5000;

    OvOfficeConverterBase(const QString &document, const QString &parameter, QObject *parent);
    ~OvOfficeConverterBase() override;

    virtual void handleCommand(int type, QVariant value);
    // True exactly when Converted was sent.
    virtual bool convert() = 0;
    // Runs the closing chain, newest step first.
    virtual void quit();
    virtual void quitApplication();

    void addClosingStep(std::function<void()> step);

    bool reportSuccess(const QString &text);
    bool reportFailure(const QString &text);
    void reportPageChanged(const QString &page);
    void reportPlayState(bool playing);

    // Guards one automation call: a call still running after timeoutMs
    // reports "卡死:" with the step, ends the private office and ends the
    // runner. disarmWatchdog answers true when the watchdog already fired.
    void armWatchdog(const QString &step, int timeoutMs);
    bool disarmWatchdog();
    bool isHung() const { return hung->load(); }

    const QString document;
    const QString parameter;

protected:
    void sendNotification(int code, const QString &text);

private:
    std::function<void()> closingSteps;
    // Both outlive the converter in the link thread's closures.
    std::shared_ptr<QPointer<QTimer>> watchdogTimer = std::make_shared<QPointer<QTimer>>();  // link thread only
    std::shared_ptr<std::atomic<bool>> hung = std::make_shared<std::atomic<bool>>(false);
};

// A converter for the kind (0 Word, 1 Excel, 2 presentation pictures,
// 3 presentation show), or null for any other kind.
OvOfficeConverterBase *createOfficeConverter(int kind, const QString &document, const QString &parameter,
                                             QObject *parent);
