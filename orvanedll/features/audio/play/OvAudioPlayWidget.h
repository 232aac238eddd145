#pragma once
// The background-audio panel of the work page: the current entry (name,
// play mode, position, duration), play and pause, stop, the progress slider,
// the global mute and volume, the list, and adding, deleting, reordering and
// setting entries through buttons, keys, context menus and drag and drop.
// Every change runs as an audio-play command (so peer stations repeat it),
// except adding, which the manager turns into one command, and reordering;
// the panel redraws only from the manager's signals, so a change from a
// peer or a shortcut key shows as one made here.
#include "features/audio/play/OvAudioPlayListDelegate.h"
#include "features/audio/play/OvAudioPlayListModel.h"
#include "features/audio/play/OvCoreAudioPlayManager.h"

#include <QWidget>

class OvAudioPlayListView;
class OvSlider;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QTimer;
namespace OvUILIB {
class OvToolButton;
}

class OvAudioPlayWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OvAudioPlayWidget(QWidget *parent = nullptr);
    ~OvAudioPlayWidget() override;

    // "--:--:--" below 0, else hours (as many digits as needed), minutes
    // and seconds.
    static QString toTimeText(qint64 ms);
    static AudioPlayListItem__ toAudioPlayListItem(const AudioPlayItem__ &item);
    static QList<AudioPlayListItem__> toAudioPlayListItems(const QList<AudioPlayItem__> &items);

    // The form.
    QLabel *lbPlaylong;
    QLabel *lbPlayMode;
    QLabel *lbTimelong;
    OvSlider *sdPlay;
    QLabel *lbName;
    OvUILIB::OvToolButton *btnPlay;
    OvUILIB::OvToolButton *btnStop;
    OvUILIB::OvToolButton *btnVol;
    OvSlider *sdVol;
    OvAudioPlayListView *listView;
    OvUILIB::OvToolButton *btnAdd;
    OvUILIB::OvToolButton *btnDel;
    OvUILIB::OvToolButton *btnReset;
    // The menus: one entry, several entries, none.
    QMenu *itemMenu;
    QMenu *itemsMenu;
    QMenu *listMenu;
    QAction *playAction;
    QAction *nextAction;
    QAction *loopAction;
    QAction *stopAfterAction;
    QAction *configAction;
    QAction *locationAction;
    QAction *deleteAction;
    QAction *configItemsAction;
    QAction *deleteItemsAction;
    QAction *addAction;
    QAction *resetAction;

    // The menu a right click at the list position opens (null for none):
    // the one `onListContextMenu` shows.
    QMenu *menuFor(const QPoint &pos);
    // Adds the files and folders as the chooser or a drop does.
    void addPlayListItems(const QStringList &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_btnAdd_clicked();
    void on_btnDel_clicked();
    void on_btnPlay_clicked();
    void on_btnReset_clicked();
    void on_btnStop_clicked();
    void on_listView_doubleClicked(const QModelIndex &index);
    void on_sdPlay_sliderMoved(int value);
    void on_sdPlay_valueChanged(int value);
    void onListContextMenu(const QPoint &pos);
    void onListItemOrderChanged(int dropRow, QList<int> rows);
    void onListItemDropined(QStringList paths);
    void onPlayItemAction();
    void onModeItemAction(QAction *action);
    void onConfigItemAction();
    void onConfigItemsAction();
    void onLocationItemAction();
    void onDeleteItemAction();
    void onDeleteItemsAction();
    void onAddItemsAction();
    void onResetItemsAction();
    void onPlayDurationChanged(qint64 ms);
    void onPlayPositionChanged(qint64 ms);
    void onPlayProgressChanged(int progress);
    void onPlayingChanged(int index);
    void onPlayStateChanged(OvAudioPlayer::State state);
    void onPlayListChanged();
    void onPlayListItemChanged(int index);
    void onPlayVolumeChanged(int volume);
    void onPlayMuteChanged(bool muted);

private:
    void buildForm();
    void initUI();
    void initMenu();
    void initConect();
    void initTimerTip();
    void updateListPlayingIndex();
    void setPlayingAudioMode(AudioPlayMode mode);
    void setPlayingAudioName(const QString &name);
    void showProgressTip();
    void releaseProgressSlider();
    bool filterProgressSlider(QEvent *event);
    // The selected rows, in the selection's order.
    QList<int> selectedRows() const;
    int currentRow() const;
    bool askDelete();

    OvAudioPlayListModel m_model;
    OvAudioPlayListDelegate m_delegate;
    QActionGroup *m_modeGroup = nullptr;
    QTimer *m_tipTimer = nullptr;
    bool m_tipShown = false;
    static quint32 s_lastLeave;
};
