#pragma once
// A one-line label that shows its text elided to its width or, while it
// scrolls, running to the left one character every 500 ms with copies of
// the text following 20 pixels apart. The media library's tiles use it for
// their name line and scroll it while their pre-plan runs. It paints
// everything itself; the label's own text stays empty.
#include <QLabel>
#include <QString>

class QTimer;

class OvTextTicker : public QLabel
{
    Q_OBJECT
public:
    static constexpr int stepMs = 500;
    static constexpr int copyGap = 20;

    explicit OvTextTicker(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setScrolling(bool on);
    bool isScrolling() const;
    // Leading characters cut off while scrolling; 0 when idle.
    int offset() const { return m_offset; }
    QString elidedText() const { return m_elidedText; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void step();
    void measure();

    int m_offset = 0;
    QString m_text;
    QString m_elidedText;
    int m_textWidth = 0;
    QTimer *m_timer = nullptr;
};
