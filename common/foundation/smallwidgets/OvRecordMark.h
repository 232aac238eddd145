#pragma once
// A 54 x 22 badge with a blinking red dot and the word "REC" (recording) or
// "LIVE". It ignores the mouse.
#include <QWidget>

class QTimer;

class OvRecordMark : public QWidget
{
    Q_OBJECT
public:
    explicit OvRecordMark(bool isRecording, QWidget *parent = nullptr);

    bool isBlinkOn() const { return blinkOn; }
    QString markText() const { return text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool blinkOn = true;
    QString text;
    QTimer *blinkTimer;
};
