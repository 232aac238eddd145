#include "shell/OvLogMsgManage.h"

#include "shell/OvLogCategories.h"
#include "shell/OvShellMessageIds.h"

#include "invoker/InvokerHelper.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <QThread>
#include <QtConcurrent>

#include <cstdio>

namespace {

// The manager whose handleQtMessage is installed; null when none is.
std::atomic<OvLogMsgManage *> qtHandlerOwner{nullptr};
std::atomic<QtMessageHandler> qtHandlerPrevious{nullptr};

const QString coreSeparator = QStringLiteral("*####*");

OvLogMsgManage::Options optionsFromSettings()
{
    OvConfiger *settings = OvConfiger::instance();
    OvLogMsgManage::Options options;
    options.logFolder = settings->getDefaultMsgLogPath();
    // On unless switched off: without the handler the program's warnings and
    // errors would reach the terminal only, never the log file or the panel.
    settings->registerItem(QStringLiteral("HandleQtMsg"), true);
    options.handleQtMessages = settings->getConfigBool(QStringLiteral("HandleQtMsg"));
    settings->setConfigValue(QStringLiteral("HandleQtMsg"), options.handleQtMessages);
    options.debugInfo = settings->getConfigBool(QStringLiteral("DebugInfoValid"));
    settings->setConfigValue(QStringLiteral("DebugInfoValid"), options.debugInfo);
    return options;
}

} // namespace

OvLogMsgManage::OvLogMsgManage()
    : OvLogMsgManage(optionsFromSettings())
{
}

OvLogMsgManage::OvLogMsgManage(const Options &givenOptions)
    : options(givenOptions)
{
    while (options.logFolder.endsWith(QLatin1Char('/')))
        options.logFolder.chop(1);
    QDir().mkpath(options.logFolder);
    purgeOldLogs(options.logFolder, QDateTime::currentDateTime());

    if (options.handleQtMessages) {
        OvLogMsgManage *expected = nullptr;
        if (qtHandlerOwner.compare_exchange_strong(expected, this)) {
            previousHandler = qInstallMessageHandler(&OvLogMsgManage::handleQtMessage);
            qtHandlerPrevious.store(previousHandler);
            handlerInstalled = true;
        }
    }
    minLevel = options.debugInfo ? OvLogLevel::Debug : OvLogLevel::Info;
    OvLogStore::setInstance(this);
    start();
}

OvLogMsgManage::~OvLogMsgManage()
{
    if (handlerInstalled) {
        qInstallMessageHandler(previousHandler);
        qtHandlerOwner.store(nullptr);
        qtHandlerPrevious.store(nullptr);
    }
    stopping.store(true);
    queueChanged.notify_all();
    writer.waitForFinished();
    std::lock_guard<std::mutex> guard(fileLock);
    file.close();
}

void OvLogMsgManage::start()
{
    pool.setMaxThreadCount(1);
    // The bus is made here, on this thread, before the writer posts to it.
    OvMsgEngine *bus = OvMsgEngine::instance();
    if (options.subscribeToBus && bus)
        bus->subscribe(this, OvShellMsg::CoreLogLine);
    writer = QtConcurrent::run(&pool, [this] { writerLoop(); });
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &OvLogMsgManage::onAboutToQuit);
}

void OvLogMsgManage::debug(int module, const QString &text)
{
    addMessage(OvLogLevel::Debug, module, text);
}

void OvLogMsgManage::info(int module, const QString &text)
{
    addMessage(OvLogLevel::Info, module, text);
}

void OvLogMsgManage::warning(int module, const QString &text)
{
    addMessage(OvLogLevel::Warning, module, text);
}

void OvLogMsgManage::error(int module, const QString &text)
{
    addMessage(OvLogLevel::Error, module, text);
}

void OvLogMsgManage::addMessage(int level, int module, const QString &text, const QString &category)
{
    if (stopping.load())
        return;
    auto message = std::make_shared<OvLogMessage>();
    message->module = module;
    message->category = category == QLatin1String("default") ? QString() : category;
    message->level = level;
    message->text = text;
    message->time = QDateTime::currentDateTime();
    {
        std::lock_guard<std::mutex> guard(queueLock);
        queue.push_back(std::move(message));
    }
    queueChanged.notify_one();
}

QList<OvLogMessagePtr> OvLogMsgManage::messages(const Filter &filter) const
{
    std::shared_lock<std::shared_mutex> guard(listLock);
    if (!filter)
        return list;
    QList<OvLogMessagePtr> accepted;
    for (const OvLogMessagePtr &message : list) {
        if (filter(*message))
            accepted.append(message);
    }
    return accepted;
}

void OvLogMsgManage::removeMessages(const Filter &predicate)
{
    QList<OvLogMessagePtr> removed;
    {
        std::unique_lock<std::shared_mutex> guard(listLock);
        for (auto it = list.begin(); it != list.end();) {
            if (!predicate || predicate(**it)) {
                removed.append(*it);
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
    postRemoved(removed);
}

void OvLogMsgManage::postRemoved(const QList<OvLogMessagePtr> &removed)
{
    if (removed.isEmpty())
        return;
    OvMsgEngine *bus = OvMsgEngine::instance();
    if (!bus)
        return;
    for (const OvLogMessagePtr &message : removed)
        bus->sendMessage(OvShellMsg::LogMessageRemoved, message, true);
}

void OvLogMsgManage::handleQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    int level = OvLogLevel::Info;
    switch (type) {
    case QtDebugMsg: level = OvLogLevel::Debug; break;
    case QtWarningMsg: level = OvLogLevel::Warning; break;
    case QtCriticalMsg:
    case QtFatalMsg: level = OvLogLevel::Error; break;
    default: break;
    }
    if (QtMessageHandler previous = qtHandlerPrevious.load())
        previous(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    const QString category = QString::fromLatin1(context.category ? context.category : "default");
    if (type == QtWarningMsg && category == QLatin1String("default"))
        return;
    if (OvLogMsgManage *owner = qtHandlerOwner.load())
        owner->addMessage(level, OvLogModule::Global, text, category);
}

bool OvLogMsgManage::parseCoreLine(const QString &line, int *level, QString *text)
{
    const QStringList parts = line.split(coreSeparator, Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return false;
    bool ok = false;
    const int value = parts.at(0).toInt(&ok, 10);
    if (!ok || (value != OvLogLevel::Info && value != OvLogLevel::Warning && value != OvLogLevel::Error))
        return false;
    *level = value;
    *text = parts.at(1);
    return true;
}

void OvLogMsgManage::customEvent(QEvent *event)
{
    if (int(event->type()) != OvShellMsg::CoreLogLine)
        return QObject::customEvent(event);
    auto *data = dynamic_cast<OvAnyDataEvent *>(event);
    const QString *line = data ? data->valueAs<QString>() : nullptr;
    int level = 0;
    QString text;
    if (line && parseCoreLine(*line, &level, &text))
        addMessage(level, OvLogModule::Core, text);
}

bool OvLogMsgManage::isOwnLogFileName(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{17}\\.log$"));
    return pattern.match(fileName).hasMatch();
}

int OvLogMsgManage::purgeOldLogs(const QString &folder, const QDateTime &now, int days)
{
    int deleted = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList({QStringLiteral("*.log")}, QDir::Files | QDir::Readable);
    for (const QFileInfo &entry : entries) {
        if (!isOwnLogFileName(entry.fileName()))
            continue;
        const QDateTime born = entry.birthTime().isValid() ? entry.birthTime() : entry.lastModified();
        if (born.daysTo(now) > days && QFile::remove(entry.absoluteFilePath()))
            ++deleted;
    }
    return deleted;
}

QString OvLogMsgManage::formatLine(const OvLogMessage &message)
{
    const QChar tab = QLatin1Char('\t');
    return message.time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz")) + tab + logLevelTitle(message.level)
        + tab + moduleTitle(message.module) + tab
        + (message.category.isEmpty() ? QStringLiteral("default") : message.category) + tab + message.text + tab
        + QLatin1Char('\n');
}

QString OvLogMsgManage::currentLogFile() const
{
    std::lock_guard<std::mutex> guard(fileLock);
    return file.fileName();
}

bool OvLogMsgManage::flush(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(queueLock);
            if (queue.empty() && inFlight == 0)
                return true;
        }
        if (timer.elapsed() > timeoutMs || writer.isFinished())
            return false;
        QThread::msleep(5);
    }
}

bool OvLogMsgManage::takeNext(OvLogMessagePtr *message)
{
    std::unique_lock<std::mutex> guard(queueLock);
    for (;;) {
        if (!queue.empty()) {
            *message = std::move(queue.front());
            queue.pop_front();
            ++inFlight;
            return true;
        }
        if (stopping.load())
            return false;
        queueChanged.wait_for(guard, std::chrono::milliseconds(idlePollMs));
    }
}

void OvLogMsgManage::writerLoop()
{
    OvLogMessagePtr message;
    while (takeNext(&message)) {
        if (message->level >= minLevel) {
            writeLine(formatLine(*message));
            appendToList(message);
        }
        message.reset();
        std::lock_guard<std::mutex> guard(queueLock);
        --inFlight;
    }
}

void OvLogMsgManage::beginFile()
{
    file.close();
    const QString name = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    file.setFileName(options.logFolder + QLatin1Char('/') + name + QStringLiteral(".log"));
    file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    fileChars = 0;
}

void OvLogMsgManage::writeLine(const QString &line)
{
    if (line.isEmpty())
        return;
    std::lock_guard<std::mutex> guard(fileLock);
    if (fileChars >= options.maxFileChars || fileChars == 0)
        beginFile();
    if (file.isOpen()) {
        QTextStream stream(&file);
        stream.setCodec("UTF-8");
        stream << line;
        stream.flush();
    }
    fileChars += line.size();
}

void OvLogMsgManage::appendToList(const OvLogMessagePtr &message)
{
    QList<OvLogMessagePtr> trimmed;
    {
        std::unique_lock<std::shared_mutex> guard(listLock);
        if (list.size() >= listLimit) {
            while (list.size() > listKeptAfterTrim)
                trimmed.append(list.takeFirst());
        }
        list.append(message);
    }
    postRemoved(trimmed);
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(OvShellMsg::LogMessageAdded, message, true);
}

void OvLogMsgManage::onAboutToQuit()
{
    if (stopping.load())
        return;
    addMessage(OvLogLevel::Info, OvLogModule::Project,
               QStringLiteral("onAboutToQuit######^_^ END ^_^#######"));
    stopping.store(true);
    queueChanged.notify_all();
    InvokerHelper::waitUntil(quitWaitMs, [this] { return writer.isFinished(); },
                             QEventLoop::ExcludeUserInputEvents);
    removeMessages();
    std::lock_guard<std::mutex> guard(queueLock);
    queue.clear();
}
