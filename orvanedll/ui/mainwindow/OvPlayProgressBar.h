#pragma once
// The play progress of a preview: the elapsed time, a slider and the time
// left. A timer polls the position source every 100 ms while a positive
// duration is set; the slider jumps to where the left button is released
// (never to the wheel) and reports the position as `seeked`.
#include <QWidget>

#include <functional>

class QLabel;
class QSlider;
class QTimer;

class OvPlayProgressBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int sliderRange = 10000;
    static constexpr int pollIntervalMs = 100;

    explicit OvPlayProgressBar(QWidget *parent = nullptr);
    ~OvPlayProgressBar() override;

    // The current play position, in the unit of the duration (ms).
    void setPositionSource(std::function<qint64()> source) { m_positionSource = std::move(source); }
    void setDuration(qint64 duration);
    qint64 duration() const { return m_duration; }
    qint64 position() const { return m_position; }
    void reset();
    void stopTimer();
    void setTimeLabelsHidden(bool hidden);

    QSlider *slider() const { return m_slider; }
    QTimer *pollTimer() const { return m_pollTimer; }
    QString currentTimeText() const;
    QString leftTimeText() const;

signals:
    void seeked(qint64 position);

public slots:
    void onSliderPressed();
    void onSliderRelease();
    void onSliderMoved(int value);
    void onProgressTimerSlot();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showTimes();
    int sliderValueAt(int x) const;

    QLabel *m_currentTime = nullptr;
    QSlider *m_slider = nullptr;
    QLabel *m_leftTime = nullptr;
    std::function<qint64()> m_positionSource;
    QTimer *m_pollTimer = nullptr;
    qint64 m_duration = 0;
    qint64 m_position = 0;
    int m_lastSliderValue = 0;
    bool m_dragging = false;
};
