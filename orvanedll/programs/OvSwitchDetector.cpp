#include "programs/OvSwitchDetector.h"

#include "programs/OvProgramLog.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "project/OvGlobalInitializer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>

const char *const OvSwitchDetector::kKeepSubtitleTopKey = "Config::bKeepSubtileTopLevel";

namespace {

OvSwitchDetector::CutProbe &cutProbe()
{
    static OvSwitchDetector::CutProbe probe;
    return probe;
}

// Message id to the switch type it starts; end messages map to None.
const QHash<int, int> &messageTypes()
{
    using D = OvSwitchDetector;
    static const QHash<int, int> table = {
        {D::MsgPreplanBegin, D::PrePlan},     {D::MsgReplaceBegin, D::FileReplace},
        {D::MsgOutputBegin, D::Output},       {D::MsgBlackBegin, D::BlackScreen},
        {D::MsgProgramBegin, D::ProgramSwitch},
        {D::MsgPreplanEnd, D::None},          {D::MsgReplaceEnd, D::None},
        {D::MsgOutputEnd, D::None},           {D::MsgBlackEnd, D::None},
        {D::MsgProgramEnd, D::None},
    };
    return table;
}

void keepSubtitlesOnTop(bool onTop)
{
    OvConfiger::instance()->setConfigValue(QString::fromLatin1(OvSwitchDetector::kKeepSubtitleTopKey), onTop);
}

// Made at start-up, so that it hears the first switch.
const bool madeAtStart =
    (OvGlobalInitializer::instance()->addInitializer([] { OvSwitchDetector::instance(); }), true);

} // namespace

OvSwitchDetector::OvSwitchDetector()
{
    m_guard.setInterval(kGuardMs);
    connect(&m_guard, &QTimer::timeout, this, &OvSwitchDetector::onTimeOut);
    OvMsgEngine *bus = OvMsgEngine::instance();
    const QList<int> ids = messageTypes().keys();
    for (int id : ids)
        bus->subscribe(this, id);
}

OvSwitchDetector::~OvSwitchDetector()
{
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
}

void OvSwitchDetector::setCutProbe(CutProbe probe)
{
    cutProbe() = std::move(probe);
}

bool OvSwitchDetector::isIdle() const
{
    if (m_type != None)
        return false;
    const CutProbe &probe = cutProbe();
    return !(probe && probe());
}

QString OvSwitchDetector::busyMessage(int type)
{
    switch (type) {
    case PrePlan: return QCoreApplication::translate("OvSwitchDetector", "预案切换中，请稍等！");
    case FileReplace: return QCoreApplication::translate("OvSwitchDetector", "文件替换中，请稍等！");
    case Output: return QCoreApplication::translate("OvSwitchDetector", "输出切换中，请稍等！");
    case BlackScreen: return QCoreApplication::translate("OvSwitchDetector", "黑屏切换中，请稍等！");
    default: return QString();
    }
}

void OvSwitchDetector::customEvent(QEvent *event)
{
    const auto found = messageTypes().constFind(int(event->type()));
    if (found != messageTypes().constEnd())
        enterSwitch(found.value());
}

void OvSwitchDetector::enterSwitch(int type)
{
    m_type = type;
    emit switchTypeChanged(type);
    keepSubtitlesOnTop(type == None);
    m_guard.stop();
    if (type != None)
        m_guard.start(kGuardMs);
}

void OvSwitchDetector::onTimeOut()
{
    m_guard.stop();
    if (m_type == None)
        return;
    qCWarning(lcProgram, "no end message for switch type %d within %d ms; idle again", m_type, kGuardMs);
    m_type = None;
    // The lost end message would have put subtitles back on top as well.
    keepSubtitlesOnTop(true);
}
