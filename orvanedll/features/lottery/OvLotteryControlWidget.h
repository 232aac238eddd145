#pragma once
// The live panel of a prize draw. It follows the lottery program file the
// operator selects on a canvas (bus message 1004) and shows what the output
// shows (the draw, the current prize's winners, every winner), the prize to
// draw with its places left, the pick button ("抽奖(F7)" / "停止(F7)"), one
// more place, reset, and the winners with a give-up button on the current
// row and the records export in the header.
//
// The panel changes nothing itself: every change goes out as a command that
// runs on every station, and the panel redraws from the draw's bus messages
// (1622 state, 1623 prizes, 1625 records, 1624 display mode). Loading values
// into its boxes sends nothing: only the operator's own choice does. Its
// models hold copies of the draw's data, and the panel lets go of a draw or
// a program file that goes away.
#include <QPointer>
#include <QWidget>

class OvLotteryComboBoxModel;
class OvLotteryMediaItem;
class OvLotteryWinnerModel;
class OvProgramFileItem;
class OvProgramLotteryItem;
class OvTableWidget;
class QComboBox;
class QLabel;
namespace OvUILIB {
class OvToolButton;
}

class OvLotteryControlWidget : public QWidget
{
    Q_OBJECT
public:
    enum Message {
        CurrentFileChanged = 1004,
        ProjectClosing = 1159,
        StateChanged = 1622,
        PrizesChanged = 1623,
        DisplayModeChanged = 1624,
        RecordsChanged = 1625,
    };

    explicit OvLotteryControlWidget(QWidget *parent = nullptr);
    ~OvLotteryControlWidget() override;

    OvProgramLotteryItem *programItem() const;
    OvLotteryMediaItem *lottery() const;

    void refresh(bool withState);
    void refreshState();
    void onAwardChanage();
    // The export without its folder question: writes the record file into
    // the folder; a failure is shown to the operator.
    void exportRecordsTo(const QString &folder);

protected:
    void customEvent(QEvent *event) override;

private slots:
    void on_pick_clicked();
    void on_addOne_clicked();
    void on_reset_clicked();
    void on_awards_currentIndexChanged(int row);
    void on_tableView_currentRowChanged(int current, int previous);

private:
    void buildForm();
    void initButton();
    void initTable();
    void bindSelection(OvProgramFileItem *selected);
    void bindLottery(OvLotteryMediaItem *candidate);
    void forgetLottery();
    void showModeOf(const OvProgramLotteryItem *file);
    void selectAward(int row);
    void rebuildPrizes();
    void refreshPrizeCounts();
    void rebuildWinners();
    void clearCurrentRow();
    void onPrizesChanged();
    void onRecordsChanged();
    void onShowTypeChanged(int mode);
    void giveUp(const QString &person);
    void exportRecords();
    void placeGiveUpButton(int row);
    bool showsBoundLottery(const OvProgramLotteryItem *file) const;
    void raiseDockItem();

    QPointer<OvProgramFileItem> m_program;
    QPointer<OvLotteryMediaItem> m_lottery;
    OvLotteryComboBoxModel *m_prizeModel = nullptr;
    OvLotteryWinnerModel *m_winnerModel = nullptr;

    QComboBox *m_showType = nullptr;
    QComboBox *m_awards = nullptr;
    OvUILIB::OvToolButton *m_pick = nullptr;
    QLabel *m_info = nullptr;
    OvUILIB::OvToolButton *m_addOne = nullptr;
    OvUILIB::OvToolButton *m_reset = nullptr;
    OvUILIB::OvToolButton *m_export = nullptr;
    OvTableWidget *m_table = nullptr;
};
