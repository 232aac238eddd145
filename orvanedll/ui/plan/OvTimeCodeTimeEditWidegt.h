#pragma once
// The time cell of a time-code sequence row: the time of day at which the
// row's pre-plan opens, edited as "HH:mm:ss:zzz", or the label
// "--:--:--:---" while the row has no time (-1). A press on the label gives
// the row the time 00:00:00:000. The value is kept as given; the editor
// shows it within one day.
#include <QWidget>

class QFrame;
class QLabel;
class QTimeEdit;

class OvTimeCodeTimeEditWidegt : public QWidget
{
    Q_OBJECT
public:
    explicit OvTimeCodeTimeEditWidegt(QWidget *parent = nullptr);

    void setTimeMs(qint64 ms);
    qint64 timeMs() const { return m_timeMs; }
    QTimeEdit *timeEdit() const { return m_edit; }
    QLabel *noTimeLabel() const { return m_label; }

public Q_SLOTS:
    void timeChange();
    void timeEditClearFocus();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QFrame *m_frame = nullptr;
    QTimeEdit *m_edit = nullptr;
    QLabel *m_label = nullptr;
    qint64 m_timeMs = -1;
};
