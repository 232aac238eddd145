#pragma once
// The name line of a media tile: a label that shows its text elided to its
// width, with the two operations of the main window's text ticker
// (setText, setScrolling), so the ticker can take its place unchanged.
// Scrolling moves the shown text on by one character every 500 ms, back to
// the start after the end; stopping shows the elided text again.
#include <QLabel>

class QTimer;

class OvElidedNameLabel : public QLabel
{
    Q_OBJECT
public:
    static constexpr int scrollStepMs = 500;

    explicit OvElidedNameLabel(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString fullText() const { return m_text; }
    void setScrolling(bool on);
    bool isScrolling() const;
    int scrollOffset() const { return m_offset; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showText();

    QString m_text;
    int m_offset = 0;
    QTimer *m_timer = nullptr;
};
