#pragma once
// One vertical level bar per audio channel; polls its owner for the levels
// (0 silent to 1 full) on a timer.
#include <QVector>
#include <QWidget>
#include <functional>

class OvGradientColorBar;

namespace OvUILIB {

class OvAudioIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit OvAudioIndicator(int channelCount, QWidget *parent = nullptr);

    void setLevelProvider(std::function<QList<float>()> provider) { levelProvider = std::move(provider); }
    void start(int intervalMs);
    void stop();
    bool isPolling() const { return timerId != 0; }
    const QVector<OvGradientColorBar *> &levelBars() const { return bars; }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    int channelCount;
    int timerId = 0;
    std::function<QList<float>()> levelProvider;
    QVector<OvGradientColorBar *> bars;
};

}
