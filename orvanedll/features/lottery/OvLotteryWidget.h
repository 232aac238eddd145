#pragma once
// The editor of a prize draw: its name, the folder of participant pictures
// (one picture a participant, named after the file) with a photo preview,
// and the prizes with their places. It edits a copy of the draw's setting;
// the dialog around it applies the copy with the setting command on Ok.
//
// A change that would break a draw already under way (new participants,
// renaming a drawn prize, fewer places than drawn, deleting a drawn prize)
// is made only when the operator agrees to reset the draw. The reset is
// carried out with the setting, on Ok: Cancel leaves the running draw as it
// was.
#include "dialogs/OvDialogContentBase.h"
#include "media/st_LotterySetting.h"

#include <QImage>
#include <QPointer>
#include <QRegularExpression>

class OvLotteryMediaItem;
class OvLotteryPersonModel;
class OvLotteryWardModel;
class OvTableWidget;
class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QStyleOptionViewItem;
class QTableView;
namespace OvUILIB {
class OvToolButton;
}

class OvLotteryWidget : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvLotteryWidget(QWidget *parent = nullptr);
    OvLotteryWidget(OvLotteryMediaItem *item, const st_LotterySetting &setting, QWidget *parent = nullptr);

    // The characters a draw or prize name may hold.
    static const QRegularExpression &nameRule();

    // Fills the form from the draw and its setting (counts with the draw
    // under way).
    void load(OvLotteryMediaItem *item, const st_LotterySetting &setting);
    // True (and the operator told) while the name is empty.
    bool checkName();
    st_LotterySetting lotterySetting();
    void importParticipants(const QString &folder);
    // The operator agreed to reset the draw: the copy's drawn counts start
    // again from 0 and the draw is reset when the setting is applied.
    void resetDraw();
    bool resetAgreed() const { return m_resetAgreed; }

    // The dialog's side: the item (an OvMediaItemBase*) in, the setting's
    // stream (a QByteArray*) out, the agreed reset carried out first.
    void setParam(void *param) override;
    void getParam(void *result) override;
    bool onOk() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_loadPerson_clicked();
    void on_refreshPerson_clicked();
    void on_addAward_clicked();
    void on_personTable_currentRowChanged(int current, int previous);

private:
    void buildForm();
    QWidget *buildTabBar();
    QWidget *buildTables();
    QWidget *buildSideColumn();
    void showTab(bool participants);
    void setupPersonTable();
    void fillPersons();
    void paintPreview();
    bool askReset(const QString &text);

    // The prize table (OvLotteryWidgetPrizes.cpp).
    void setupPrizeTable();
    QWidget *prizeEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    bool placeEditor(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    bool guardCommit(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index);
    void addDeleteButton(int row);
    void deletePrize(OvUILIB::OvToolButton *button);

    QPointer<OvLotteryMediaItem> m_item;
    st_LotterySetting m_setting;
    bool m_resetAgreed = false;
    QImage m_preview;
    OvLotteryPersonModel *m_personModel = nullptr;
    OvLotteryWardModel *m_prizeModel = nullptr;
    QList<OvUILIB::OvToolButton *> m_deleteButtons;

    QLineEdit *m_name = nullptr;
    OvUILIB::OvToolButton *m_personTab = nullptr;
    OvUILIB::OvToolButton *m_awardTab = nullptr;
    OvUILIB::OvToolButton *m_loadPerson = nullptr;
    OvUILIB::OvToolButton *m_refreshPerson = nullptr;
    OvUILIB::OvToolButton *m_addAward = nullptr;
    QWidget *m_personPage = nullptr;
    QWidget *m_prizePage = nullptr;
    OvTableWidget *m_personTable = nullptr;
    QLabel *m_total = nullptr;
    QTableView *m_awardTable = nullptr;
    QWidget *m_previewTitle = nullptr;
    QWidget *m_picture = nullptr;
    QLabel *m_participantsTip = nullptr;
    QLabel *m_updateTip = nullptr;
    QLabel *m_prizesTip = nullptr;
};
