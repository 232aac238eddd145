#pragma once
// A developer's test bench for the player core's stand-alone player: one
// media file played into the dialog's video area (a native window of its
// own) with play, pause and stop, apart from the render engine the rest of
// the program uses. The player is made on the first play and serves every
// later one; an open file is closed before the player is released when the
// dialog goes, and when it is hidden. Main thread only.
#include "dialogs/OvDialogContentBase.h"

#include <functional>

struct IBasePlayer;
class QLabel;
class QLineEdit;
class QPushButton;

class OvPlayerExTestDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    // Makes a stand-alone player (one reference, the dialog's), or null
    // when the player core is not there.
    using CreatePlayer = std::function<IBasePlayer *()>;

    explicit OvPlayerExTestDlg(CreatePlayer create, QWidget *parent = nullptr);
    ~OvPlayerExTestDlg() override;

    bool isOpen() const { return m_open; }
    IBasePlayer *player() const { return m_player; }
    QWidget *videoArea() const { return m_videoArea; }
    QLineEdit *pathField() const { return m_path; }
    QPushButton *playButton() const { return m_play; }
    QPushButton *pauseButton() const { return m_pause; }
    QPushButton *stopButton() const { return m_stop; }
    // What the last play reported when it could not open (empty otherwise).
    QString noticeText() const;

public slots:
    void onPlaySlot();
    void onPauseSlot();
    void onStopSlot();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void buildForm();
    void release();

    CreatePlayer m_create;
    QWidget *m_videoArea = nullptr;
    QLineEdit *m_path = nullptr;
    QPushButton *m_play = nullptr;
    QPushButton *m_pause = nullptr;
    QPushButton *m_stop = nullptr;
    QLabel *m_notice = nullptr;
    IBasePlayer *m_player = nullptr;
    bool m_open = false;
};
