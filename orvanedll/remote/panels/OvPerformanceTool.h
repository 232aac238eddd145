#pragma once
// The performance and debugging view: one debug information page for this
// machine and one for each station this one may inspect, chosen by a row of
// station buttons that pages left and right when wider than the window.
// Only the current page refreshes (while "停止刷新" is checked). The list
// of stations is brought up to date once a second while the tool is shown.
//
// Which stations get a page: those of a higher role with a relation in some
// role; on a control end, its related masters, the stations their masters
// relate to (request 10014, asked without waiting and kept per master for a
// few seconds, so a tick never waits on the network) and the stations
// whose addresses carry outputs of the open project.
#include <QElapsedTimer>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class OvDebugInfoPanel;
class QAbstractButton;
class QButtonGroup;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QStackedWidget;
namespace OvUILIB {
class OvToolButton;
}

class OvPerformanceTool : public QWidget
{
    Q_OBJECT
public:
    static constexpr int buttonWidth = 200;
    static constexpr int pageStep = 100;
    static constexpr int tickMs = 1000;
    static constexpr int stationsRequest = 10014;
    static constexpr int requestWaitMs = 10000;
    static constexpr int answerKeptMs = 5000;
    static constexpr int everyRole = 0xffffff;

    explicit OvPerformanceTool(QWidget *parent = nullptr);
    ~OvPerformanceTool() override;

    QStringList stationNames();
    bool isExcluded(const QString &peerKey, const QStringList &remoteAddresses);
    // The station of each button, in the row's order ("Local" first).
    QStringList shownStations() const;
    OvDebugInfoPanel *pageOf(const QString &station) const;
    QAbstractButton *buttonOf(const QString &station) const;
    QStackedWidget *stack() const { return stackedWidget; }
    QFrame *buttonRow() const { return frame_Btns; }
    QTimer *timer() { return &stationTimer; }
    void pageLeft();
    void pageRight();

public Q_SLOTS:
    void onBtnClicked();
    void refeshPanel();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct MasterAnswer
    {
        QStringList stations;
        QElapsedTimer age;
        bool pending = false;
    };

    void buildForm();
    void buildFirstPages();
    QString roleLabel(int role) const;
    QString localLabel() const;
    OvUILIB::OvToolButton *addStationButton(const QString &label);
    void addStationPage(const QString &peerKey);
    void removeStation(QAbstractButton *button);
    void showPage(QAbstractButton *button);
    void updatePagingButtons();
    void toggleMaximised();
    void switchRefresh(bool on);
    QStringList stationsOfMasters(const QStringList &masters);
    void askMaster(const QString &master);

    QMap<QAbstractButton *, OvDebugInfoPanel *> pages;
    QMap<QAbstractButton *, QString> stationOfButton;
    QHBoxLayout *buttonsLayout = nullptr;
    QButtonGroup *buttonGroup = nullptr;
    QMap<int, QString> roleLabels;
    QTimer stationTimer;
    QSpacerItem *trailingSpacer = nullptr;
    QStringList stations;
    QMap<QString, MasterAnswer> masterAnswers;
    OvUILIB::OvToolButton *localButton = nullptr;

    QFrame *frame_Top = nullptr;
    QFrame *frame_Container = nullptr;
    QFrame *frame_Btns = nullptr;
    OvUILIB::OvToolButton *btn_Left = nullptr;
    OvUILIB::OvToolButton *btn_Right = nullptr;
    QPushButton *btn_Refresh = nullptr;
    QPushButton *btn_Max = nullptr;
    QStackedWidget *stackedWidget = nullptr;
};
