#pragma once
// The display station's work page: the output area, full screen. The main
// window tells it its window state (operation 45).
#include <QWidget>

class DisplayPage : public QWidget
{
    Q_OBJECT
public:
    explicit DisplayPage(QWidget *parent = nullptr);

    Q_INVOKABLE virtual void followWindowState(int state);   // 45
};
