#pragma once
// The mask over the preview: a replay page at the end of the media and a
// failure page when the file cannot be played.
#include <QWidget>

class QPushButton;
class QStackedWidget;

namespace OvUILIB {

class OvAVPlayerMaskWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OvAVPlayerMaskWidget(QWidget *parent = nullptr);

    void setFailPage(bool failed);
    bool isFailPage() const;

    QPushButton *replayButton() const { return btnReplay; }
    QPushButton *backButton() const { return btnBack; }
    QPushButton *failBackButton() const { return btnBack2; }

signals:
    void replaySignal();
    void backSignal();

private:
    QStackedWidget *stack;
    QWidget *pageReplay;
    QWidget *pageFail;
    QPushButton *btnReplay;
    QPushButton *btnBack;
    QPushButton *btnBack2;
};

}
