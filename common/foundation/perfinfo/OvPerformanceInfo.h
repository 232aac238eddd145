#pragma once
// The figures of the debug information panel and of a station's answer to a
// request for performance information, as texts whose fields are joined by
// "***". Also keeps the player core's last two clock readings.
#include "perfinfo/OvPerformanceSources.h"

#include <QMutex>
#include <QObject>
#include <QStringList>

class OvPerformanceInfo : public QObject
{
    Q_OBJECT
public:
    static constexpr int clockReportMessage = 1105;
    static constexpr quint32 debugMediaTypeBit = 0x200;
    static constexpr quint32 alwaysOpenMediaTypeBits = 0x20 | 0x800000 | 0x40000000;

    // Uses the sources installed with setSources.
    explicit OvPerformanceInfo(QObject *parent = nullptr);
    explicit OvPerformanceInfo(const OvPerformanceSources &sources, QObject *parent = nullptr);

    // The process-wide object, deleted at release.
    static OvPerformanceInfo *instance();
    // The sources of objects made without their own; installed at start-up.
    static void setSources(const OvPerformanceSources &sources);

    // 14 fields: core objects, program files, CPU, GPU, clock, corrected
    // clock, then the run-time debug switches.
    QString reportText() const;
    // "Default-GlobalInfo***" followed by the engine's text.
    QString globalInfo() const;
    // One line per player-core object in use: owner GUID***name***path***statistics.
    QStringList mediaInfo() const;
    // The statistics text of one player-core object: "null" without object or
    // text, empty when the media manager does not hold it.
    QString coreStatistics(IOrvaneMedia *object) const;

    // A clock report "corrected,uncorrected" in ms since the epoch (or
    // "error,<code>", which is ignored).
    void handleClockReport(const QString &text);
    QString clockText() const;
    QString correctedClockText() const;

    // "%1:%2:%3:%4": local hour, minute, second and milliseconds, unpadded.
    static QString clockTextOf(qint64 msecsSinceEpoch);

    bool deleteAtRelease = true;

protected:
    // Clock reports arrive as bus message 1105 carrying the report text.
    void customEvent(QEvent *event) override;

private:
    void subscribeToClockReports();
    OvPerformanceSources sources() const;
    QString coreStatisticsOf(IOrvaneMedia *object, const QList<OvPerformanceMediaObject> &held) const;
    static QString ownerGuid(const OvPerformanceMediaObject &object);

    bool m_ownSources = false;
    OvPerformanceSources m_sources;
    mutable QMutex m_clockMutex;
    QString m_correctedClockText;
    QString m_clockText;
};
