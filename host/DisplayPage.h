#pragma once
// The display station's work page: the output area, full screen. The main
// window tells it its window state (operation 45). Its context menu opens
// the station's settings dialog, which the library builds. When the library
// has the click-to-play page, it lies stacked over the output area and comes
// in front whenever it asks to (and the menu opens its settings as "点播设置").
#include <QWidget>

class QStackedLayout;

class DisplayPage : public QWidget
{
    Q_OBJECT
public:
    explicit DisplayPage(QWidget *parent = nullptr);

    Q_INVOKABLE virtual void followWindowState(int state);   // 45
    // Runs the library's display-station settings dialog on a page (0 the
    // program page, 1 the audio page); false when the library lacks it.
    Q_INVOKABLE bool showSettings(int page = 0);

    // The click-to-play page, or null when the library lacks it.
    QWidget *clickPlayPage() const { return m_clickPlay; }
    // Runs the library's click-to-play settings dialog, then rebuilds the
    // page; false when the library lacks the dialog.
    Q_INVOKABLE bool showClickPlaySettings();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void followClickPlayPage(bool show);

private:
    QStackedLayout *m_stack = nullptr;
    QWidget *m_output = nullptr;
    QWidget *m_clickPlay = nullptr;
};
