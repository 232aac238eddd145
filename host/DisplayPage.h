#pragma once
// The display station's work page: the output area, full screen. The main
// window tells it its window state (operation 45). Its context menu opens
// the station's settings dialog, which the library builds.
#include <QWidget>

class DisplayPage : public QWidget
{
    Q_OBJECT
public:
    explicit DisplayPage(QWidget *parent = nullptr);

    Q_INVOKABLE virtual void followWindowState(int state);   // 45
    // Runs the library's display-station settings dialog on a page (0 the
    // program page, 1 the audio page); false when the library lacks it.
    Q_INVOKABLE bool showSettings(int page = 0);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};
