#pragma once
// The toolkit's play-progress strip: the state operations and signals shared
// with the play-progress items of the property pages.
#include "kit/PlayProgressInfo.h"
#include "widgets/OvToolButton.h"

#include <QPointer>
#include <QWidget>

namespace OvUILIB {

class OvProgressWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OvProgressWidget(QWidget *parent = nullptr);

    void setControlButton(OvToolButton *button) { controlButton = button; }
    void setUnfoldButton(OvToolButton *button) { unfoldButton = button; }

    void setInfo(const PlayProgressInfo &record);
    void setPosition(qint64 position);
    void setPlaying(bool playing);
    void setInfoColor(const QColor &colour);
    void setCountMode(int mode);
    void setControlEnabled(bool enabled);
    int isActive() const { return active; }
    void setActive(int value) { active = value; }
    void setOwnerValues(int a, int b, char c);
    void setLocks(bool position, bool play) { positionLocked = position; playLocked = play; }

    const PlayProgressInfo &progressInfo() const { return info; }
    qint64 limit() const { return positionLimit; }
    bool isPlaying() const { return playing; }
    bool isUnfolded() const { return unfolded; }
    bool isMainFile() const { return mainFile; }
    QVector<int> layoutMeasures() const { return {measureA, measureB, measureC}; }
    // The picture the play button was last given.
    QString controlPicture() const { return controlPicturePath; }

signals:
    void playCtrlBtnClicked(bool play);
    void unfoldBtnClicked(bool unfolded);
    void setCurPlayTime(int curTime);

public slots:
    void on_btn_Contrl_Clicked(bool checked);
    void on_btn_Contrl_Unfold(bool checked);
    void setMainFile(bool bMianFile);

private:
    void refresh();
    void pictureForPlaying(bool playingLook, bool highLook);

    PlayProgressInfo info;
    bool mainFile = false;
    int measureA = 48, measureB = 28, measureC = 10;
    QPointer<OvToolButton> controlButton;
    QPointer<OvToolButton> unfoldButton;
    bool playing = false;
    bool unfolded = false;
    bool positionLocked = false;
    bool playLocked = false;
    int countMode = 0;
    qint64 positionLimit = 0;
    int active = 0;
    int ownerA = 0, ownerB = 0;
    char ownerC = 0;
    QString controlPicturePath;
};

}
