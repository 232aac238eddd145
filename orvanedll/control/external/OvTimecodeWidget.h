#pragma once
// The work page's time-code panel: which time-code source is in use and the
// incoming time code, above a tool box with one page per time-code sequence
// of the time-code manager (thumbnail, name and moment of each entry). The
// entry that time code opened last is marked as playing; each page's check
// box chooses the sequence in use.
//
// The panel edits nothing itself: new, edited and deleted sequences and the
// choice of the sequence in use become time-code commands, which run on
// every station and call back into the manager and this panel (through its
// hooks). It also follows the manager's signals and the time-code settings'
// source message.
#include "control/external/OvTimecodeToolBox.h"
#include "commands/OvTimecodePanelHooks.h"
#include "control/external/st_TimeCodeSequenceStru.h"
#include "control/external/TimecodePrePlanListItem__.h"

#include <QWidget>

class QLabel;
class QListView;
class QScrollArea;
class OvTimecodePage;
class OvTimecodePrePlanOrderListModel;

class OvTimecodeWidget : public QWidget, public OvTimecodePanelHooks
{
    Q_OBJECT
public:
    // The values of the setting "TimeCodeMode".
    enum TCMode { MTC = 0, LTC = 1 };
    // The bus message of a changed time-code source.
    enum { MsgTimeCodeSourceChanged = 2626 };
    static constexpr int rowHeight = 32;

    explicit OvTimecodeWidget(QWidget *parent = nullptr);
    ~OvTimecodeWidget() override;

    OvTimecodeToolBox *toolBox() override { return m_toolBox; }
    void addToolBoxItem(const TimeCodePreplansOrder__ &order) override;
    void setToolBoxItem(int index, const TimeCodePreplansOrder__ &order) override;
    void highlightEntry(int order, int entry) override;

    QString typeText() const;
    QString timeCodeText() const;
    QScrollArea *scrollArea() const { return m_scrollArea; }
    // The page's model at the index, or null.
    OvTimecodePrePlanOrderListModel *pageModel(int index) const;
    // The list view of the page at the index, or null (also while the page
    // was never shown).
    QListView *pageView(int index) const;

    static QString tcModeName(int source);
    static QString itemTitle(const TimeCodePreplansOrder__ &order);
    static QString getPreplanName(const QString &prePlanGuid);
    static QPixmap getPreplanThumb(const QString &prePlanGuid);
    static TimeCodePreplansOrder__ toTimeCodePreplansOrder(const st_TimeCodeSequenceStru &record);
    static st_TimeCodeSequenceStru toTimeCodeSequenceInfo(const TimeCodePreplansOrder__ &order);
    static QList<TimecodePrePlanListItem__> genListViewModelData(const QVector<TimeCodePreplan__> &entries);
    // A sample page of count rows with made-up names and times; nothing of
    // the program shows it, it serves to look at the rows.
    static QList<TimecodePrePlanListItem__> genListViewModelData_rand(int count);

public slots:
    void onAddOrderAction(int index);
    void onDeleteOrderAction(int index);
    void onEditOrderAction(int index);
    void onUsefullItemIndexChanged(int index);
    void onTimeCodeStringChanged(int source, const QString &text);
    void onTimeCodePrreplansLoaded();
    void onTimeCodePreplansCleared();
    void onCurrentTimeCodePreplanChanged(int order, int entry);

protected:
    void customEvent(QEvent *event) override;

private:
    void buildUi();
    OvTimecodePage *createPage(const TimeCodePreplansOrder__ &order) const;
    OvTimecodePage *createPage_rand(int count) const;
    OvTimecodePage *page(int index) const;
    void showItem(int index);
    // Runs the sequence dialog on the record; false when it did not end
    // with Ok (or there is no dialog).
    bool runSequenceDialog(const QString &title, const QString &previousName, st_TimeCodeSequenceStru &record);

    QLabel *m_type = nullptr;
    QLabel *m_timeCode = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    OvTimecodeToolBox *m_toolBox = nullptr;
};
