// What the loop writes about itself: the clock log, the render statistics
// report and the engine's text.
#include "engine/CProgramListRender.h"

#include "engine/CRenderFrame.h"
#include "engine/CRenderTargetCapture.h"
#include "engine/OvEngineClock.h"
#include "engine/OvEngineSwitches.h"
#include "engine/OvProcessClock.h"
#include "engine/OvRendererFactory.h"
#include "engine/PTPClock.h"
#include "engine/PlayerCoreLog.h"
#include "ovconfig/OvConfiger.h"

#include <QDir>
#include <QTime>

// ---- clock log -------------------------------------------------------------------------

std::string CProgramListRender::ClockLogPath(uint32_t stamp)
{
    const QString folder = OvConfiger::instance()->getDefaultMsgLogPath();
    return QDir(folder).filePath(QStringLiteral("orvane_%1.log").arg(stamp)).toStdString();
}

void CProgramListRender::openClockLog()
{
    const std::string path = ClockLogPath(m_timing->WallClock());
    std::lock_guard<std::mutex> lock(m_clockLogLock);
    m_clockLogFile = std::fopen(path.c_str(), "w");
    if (!m_clockLogFile) {
        PlayerCoreLog::errorLog("The clock log %s cannot be written; clock logging is off", path.c_str());
        m_writeClockLog.store(false);
    }
}

void CProgramListRender::closeClockLog()
{
    std::lock_guard<std::mutex> lock(m_clockLogLock);
    if (m_clockLogFile)
        std::fclose(m_clockLogFile);
    m_clockLogFile = nullptr;
}

void CProgramListRender::clockLog(const std::string& line)
{
    std::lock_guard<std::mutex> lock(m_clockLogLock);
    if (m_writeClockLog.load() && m_clockLogFile) {
        std::fputs(line.c_str(), m_clockLogFile);
        std::fflush(m_clockLogFile);
    }
}

void CProgramListRender::writeClockLogLine()
{
    if (!m_writeClockLog.load())
        return;
    const QTime now = QTime::currentTime();
    char line[512];
    std::snprintf(line, sizeof line,
                  "time[%02d:%02d:%02d %03d] crtClock:[%llu] uncrtClock:[%llu] PresentDur:[%02d] TotalPeriod:[%03d] "
                  "crtDiff[%02lld] baseTime:[%llu] runMode[%d] crtErrNum[%02d] crtFPS[%0.2f]\n",
                  now.hour(), now.minute(), now.second(), now.msec(), static_cast<unsigned long long>(m_frameClock),
                  static_cast<unsigned long long>(m_frameEnd), m_presentDuration, m_totalPeriod,
                  static_cast<long long>(m_frameClock - m_frameEnd),
                  static_cast<unsigned long long>(m_clockCorrector.BaseTime()), m_syncRole.load(),
                  m_clockCorrector.ErrorCount(), static_cast<double>(m_outputFrameRate.load()));
    clockLog(line);
}

// ---- statistics report -------------------------------------------------------------------

void CProgramListRender::writeRenderStatistics()
{
    const OvRenderStatistics::Published p = m_statistics.Current();
    std::string text;
    char line[512];
    auto add = [&](const char* format, auto... args) {
        std::snprintf(line, sizeof line, format, args...);
        text += line;
    };
    auto onOff = [](bool on) { return on ? "开启" : "关闭"; };
    add("%-15s = %lld\r\n", "RenderClock", static_cast<long long>(m_frameClock));
    add("%-15s = %d(ms)\r\n", "RTotalTime/s", p.totalTime);
    add("%-15s = %d(ms)\r\n", "RPresentTime/s", p.presentTime);
    add("%-15s = %d(ms)\r\n", "RSleepBeforPT/s", p.sleepBeforePresent);
    add("%-15s = %d(ms)\r\n", "RStartTime/s", p.startTime);
    add("%-15s = %d(ms)\r\n", "RRenderTime/s", p.renderTime);
    add("%-15s = %d\r\n", "DrawTextureNum/s", static_cast<int>(p.drawCount));
    add("%-15s = %0.3f\r\n", "GlobalFPS", static_cast<double>(m_statistics.GlobalFps()));
    add("%-15s = %0.3f\r\n", "GlobalFPS10s", static_cast<double>(m_statistics.GlobalFps10s()));
    add("%-15s = %0.2f\r\n", "CorrectFPS", static_cast<double>(m_outputFrameRate.load()));
    add("%-15s = %d\r\n", "CorrectClock", m_correctClock.load() ? 1 : 0);
    add("%-15s = %lld\r\n", "BaseTime", static_cast<long long>(m_clockCorrector.BaseTime()));
    add("实时编码[%s]\r\n", onOff(m_encoding.load()));
    add("自适应文件帧率[%s]\r\n", onOff(m_adaptFileRate.load() != 0));
    add("多联机角色[%s]\r\n", m_syncRole.load() != -1 ? "联机" : "单机");
    add("丢帧[%s]\r\n", onOff(OvEngineSwitches::DropFrame()));
    add("渲染引擎[%s]\r\n", m_renderKind.load() == 3 ? "OpenGL" : "Direct3D");
    add("渲染显示器[%d]\r\n", m_adapterIndex.load());
    add("垂直同步[%s]\r\n", onOff(m_verticalSync.load() != 0));
    add("硬解码[%s]\r\n", onOff(m_hardwareDecoding.load() != 0));
    add("画布到真实对象数量[%d]\r\n", static_cast<int>(m_itemLists[LIST_CANVAS_TO_REAL].size()));
    add("框到画布数量[%d]\r\n", static_cast<int>(m_itemLists[LIST_FRAME_TO_CANVAS].size()));
    add("框到窗口数量[%d]\r\n", static_cast<int>(m_itemLists[LIST_FRAME_TO_WINDOW].size()));
    add("(文件/真实纹理)到窗口数量[%d]\r\n", static_cast<int>(m_itemLists[LIST_FILE_TO_WINDOW].size()));
    add("节目到画布数量[%d]\r\n", static_cast<int>(m_itemLists[LIST_PROGRAM_TO_CANVAS].size()));
    add("节目数量[%d]\r\n", static_cast<int>(m_programs.size()));
    if (PTPClock* clock = GetNetworkClock())
        text += clock->WriteStatistics();
    text += m_windowInfoText;
    text += m_targetListText;
    const std::wstring wide = QString::fromUtf8(text.c_str()).toStdWString();
    {
        std::lock_guard<std::mutex> lock(m_statisticsTextLock);
        m_statisticsText = wide;
    }
    m_statisticsRequested.store(false);
}

HRESULT CProgramListRender::GetEngineText(std::wstring* text)
{
    if (!text)
        return E_FAIL;
    {
        std::lock_guard<std::mutex> lock(m_statisticsTextLock);
        *text = m_statisticsText;
    }
    m_statisticsRequested.store(true);
    return S_OK;
}
