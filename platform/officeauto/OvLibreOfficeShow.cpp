#include "officeauto/OvLibreOfficeShow.h"

#include "officeauto/OvPrivateOffice.h"
#include "officeauto/OvUnoBridge.h"
#include "officeauto/OvUnoModelObject.h"

#include "process/OvXvfbDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include <memory>

// Named: the unity batches join the object models.
namespace ShowModel {

// What every object of one application shares: the display, the office
// and the script.
struct Session
{
    OvXvfbDisplay display;
    OvUnoBridge bridge;
    int slides = 0;
    double slideWidthPt = 0;
    double slideHeightPt = 0;

    QJsonObject ask(const QString &op, const QJsonObject &fields = {}) { return bridge.request(op, fields); }
    bool order(const QString &op, const QJsonObject &fields = {})
    {
        stateAsked = 0;  // its answer is dropped: it was asked before the command
        const bool done = OvUnoBridge::succeeded(ask(op, fields));
        // What the command changes is told as soon as the show shows it.
        if (OvUnoBridge::succeeded(lastState))
            askState();
        return done;
    }
    // The script answers once the state is not the one told last.
    void askState() { stateAsked = bridge.send(QStringLiteral("state"), {{"waitMs", stateWaitMs}, {"known", lastState}}); }
    // The show's state as last told. The poll never waits for the office,
    // whose drawing can keep it from answering for a while (the frames
    // are copied on the same thread): each call takes the answer asked for
    // before if it came. The script answers a question only once the state
    // is not the one told last, or after a while: a show standing still
    // costs a question a second, not one a poll.
    QJsonObject showState()
    {
        // Until the office has told it once, it is waited for.
        if (!OvUnoBridge::succeeded(lastState)) {
            stateAsked = 0;
            lastState = ask(QStringLiteral("state"));
            return lastState;
        }
        QJsonObject answer;
        if (stateAsked != 0 && bridge.takeAnswer(stateAsked, &answer)) {
            lastState = answer;
            stateAsked = 0;
        }
        if (stateAsked == 0)
            askState();
        return lastState;
    }

    static constexpr int stateWaitMs = 1000;
    qint64 stateAsked = 0;
    QJsonObject lastState;
};
using SessionPointer = std::shared_ptr<Session>;
using Leaf = OvUnoModelObject<Session>;

// This process's own Xvfb child (only our own server is ever ended); 0
// when there is none.
qint64 displayServerPid()
{
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!isPid || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QByteArray name = text.mid(text.indexOf('(') + 1, text.lastIndexOf(')') - text.indexOf('(') - 1);
        const qint64 parent = text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
        if (name == "Xvfb" && parent == QCoreApplication::applicationPid())
            return pid;
    }
    return 0;
}

class SlidesObject : public Leaf
{
public:
    using Leaf::Leaf;
    QVariant property(const QByteArray &name) override { return name == "Count" ? QVariant(session->slides) : QVariant(); }
};

class PageSetupObject : public Leaf
{
public:
    using Leaf::Leaf;
    QVariant property(const QByteArray &name) override
    {
        if (name == "SlideWidth")
            return session->slideWidthPt;
        if (name == "SlideHeight")
            return session->slideHeightPt;
        return {};
    }
};

class ViewObject : public Leaf
{
public:
    using Leaf::Leaf;
    QVariant dynamicCall(const QByteArray &name, const QVariantList &arguments) override
    {
        const QByteArray call = QByteArray(name).replace(' ', "");
        if (call == "GotoSlide(int)" && !arguments.isEmpty())
            return session->order(QStringLiteral("goto"), {{"index", arguments.first().toInt() - 1}});
        if (call == "GotoClick(int)")
            return true;  // a slide is entered at its first step
        if (call == "GetClickIndex()")
            return stateValue("step");
        if (call == "GetClickCount()")
            return stateValue("steps");
        if (call == "Previous()")
            return session->order(QStringLiteral("previous"));
        if (call == "Next()")
            return session->order(QStringLiteral("next"));
        if (call == "SetState(PpSlideShowState)" && !arguments.isEmpty())
            return session->order(arguments.first().toInt() == 2 ? QStringLiteral("pause") : QStringLiteral("resume"));
        return {};
    }
    QVariant property(const QByteArray &name) override
    {
        if (name == "State") {
            const QVariant paused = stateValue("paused");
            return paused.isValid() ? QVariant(paused.toBool() ? 2 : 1) : QVariant();
        }
        if (name == "CurrentShowPosition") {
            const QVariant slide = stateValue("slide");
            return slide.isValid() ? QVariant(slide.toInt() + 1) : QVariant();
        }
        return {};
    }

private:
    // One field of the show's state; invalid when the office does not answer.
    QVariant stateValue(const char *field)
    {
        const QJsonObject state = session->showState();
        if (!OvUnoBridge::succeeded(state))
            return {};
        return state.value(QLatin1String(field)).toVariant();
    }
};

class ShowWindowObject : public Leaf
{
public:
    using Leaf::Leaf;
    Pointer querySubObject(const QByteArray &name, const QVariantList &) override
    {
        return name == "View" ? std::make_shared<ViewObject>(session) : nullptr;
    }
    // The view's state changes as the script's answers come: the script
    // answers a state question once the state moved (or after a while).
    bool notifyChanges(std::function<void()> changed) override
    {
        session->bridge.notifyAnswers(std::move(changed));
        return true;
    }
};

class SettingsObject : public Leaf
{
public:
    using Leaf::Leaf;
    Pointer querySubObject(const QByteArray &name, const QVariantList &) override
    {
        if (name != "Run()" || !session->order(QStringLiteral("start")))
            return nullptr;
        return std::make_shared<ShowWindowObject>(session);
    }
    // One screen: there is never a presenter console.
    QVariant dynamicCall(const QByteArray &name, const QVariantList &) override
    {
        return name == "SetShowPresenterView(bool)" ? QVariant(true) : QVariant();
    }
};

class PresentationObject : public Leaf
{
public:
    using Leaf::Leaf;
    Pointer querySubObject(const QByteArray &name, const QVariantList &) override
    {
        if (name == "Slides")
            return std::make_shared<SlidesObject>(session);
        if (name == "PageSetup")
            return std::make_shared<PageSetupObject>(session);
        if (name == "SlideShowSettings")
            return std::make_shared<SettingsObject>(session);
        return nullptr;
    }
    QVariant dynamicCall(const QByteArray &name, const QVariantList &) override
    {
        return name == "Close()" ? QVariant(session->order(QStringLiteral("close"))) : QVariant();
    }
};

class PresentationsObject : public Leaf
{
public:
    using Leaf::Leaf;
    Pointer querySubObject(const QByteArray &name, const QVariantList &arguments) override
    {
        if (QByteArray(name).replace(' ', "") != "Open(QString,int,int,int)" || arguments.isEmpty())
            return nullptr;
        const QFileInfo document(arguments.first().toString());
        if (!document.isFile())
            return nullptr;
        const QJsonObject opened = session->ask(QStringLiteral("open"), {{"path", document.absoluteFilePath()}});
        if (!OvUnoBridge::succeeded(opened))
            return nullptr;
        session->slides = opened.value(QStringLiteral("slides")).toInt();
        session->slideWidthPt = points(opened.value(QStringLiteral("width")).toDouble());
        session->slideHeightPt = points(opened.value(QStringLiteral("height")).toDouble());
        return std::make_shared<PresentationObject>(session);
    }
};

class ApplicationObject : public Leaf
{
public:
    using Leaf::Leaf;
    Pointer querySubObject(const QByteArray &name, const QVariantList &) override
    {
        return name == "Presentations" ? std::make_shared<PresentationsObject>(session) : nullptr;
    }
    QVariant dynamicCall(const QByteArray &name, const QVariantList &) override
    {
        if (name != "Quit()")
            return {};
        session->order(QStringLiteral("quit"));
        session->bridge.stop();
        OvPrivateOffice::stopListening(5000);
        session->display.stop();
        OvPrivateOffice::recordDisplayServer(0);
        return true;
    }
    QVariant property(const QByteArray &name) override
    {
        if (name == "Version")
            return 15.0;
        if (name == "DisplayName")
            return session->display.displayName();
        if (name == "XAuthority")
            return session->display.authorityFile();
        return {};
    }
};

} // namespace ShowModel

QString OvLibreOfficeShow::pipeName()
{
    return QStringLiteral("ov-office-") + QFileInfo(OvPrivateOffice::slotFolder()).fileName() +
           QStringLiteral("-%1").arg(QCoreApplication::applicationPid());
}

OvAutomationObject::Pointer OvLibreOfficeShow::createApplication(QString *reason)
{
    auto session = std::make_shared<ShowModel::Session>();
    auto fail = [reason, &session](const QString &why) -> OvAutomationObject::Pointer {
        if (reason)
            *reason = why;
        session->bridge.stop();
        OvPrivateOffice::stopListening(0);
        session->display.stop();
        OvPrivateOffice::recordDisplayServer(0);
        return nullptr;
    };
    if (!session->display.start(displayWidth, displayHeight))
        return fail(QStringLiteral("no private display: ") + session->display.lastError());
    OvPrivateOffice::recordDisplayServer(ShowModel::displayServerPid());
    QString why;
    QProcessEnvironment environment = session->display.environment();
    // The runner's own offscreen platform is no word to the office: with it
    // the show stays dark after a slide change.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!OvPrivateOffice::startListening(pipeName(), environment, &why))
        return fail(why);
    if (!session->bridge.start(pipeName(), &why, &OvPrivateOffice::isListening))
        return fail(why);
    return std::make_shared<ShowModel::ApplicationObject>(session);
}
