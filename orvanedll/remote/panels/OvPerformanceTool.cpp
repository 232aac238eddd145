#include "remote/panels/OvPerformanceTool.h"

#include "datapack/OvDataPack.h"
#include "network/link/OvNetData.h"
#include "shell/OvRemoteOutputs.h"
#include "shell/OvSDNetwork.h"
#include "ui/OvDebugInfoPanel.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QDockWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString localStation = QString::fromLatin1(OvDebugInfoPanel::localStation);
const QString actionStyle = QStringLiteral("background:#257FED; color:white; border-radius: 5px;");

void paintStationButton(QPainter &painter, const OvUILIB::OvToolButton::ToolOption &option)
{
    const QRect area = painter.viewport();
    const bool checked = (option.state & OvUILIB::StateChecked) != 0;
    painter.fillRect(area, QColor(checked ? QStringLiteral("#257fed") : QStringLiteral("#5c5d5d")));
    QFont font = painter.font();
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#EEEEEE")));
    painter.drawText(area, Qt::AlignCenter, option.text);
}

OvUILIB::OvToolButton *pagingButton(const QString &text, const QString &picture, const QString &tip, QWidget *parent)
{
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setFixedSize(10, 26);
    button->setCheckable(true);
    button->setText(text);
    button->setToolTip(tip);
    OvUILIB::setButtonImageFile(button, picture);
    return button;
}

QPushButton *actionButton(const QString &text, int width, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFixedSize(width, 24);
    button->setStyleSheet(actionStyle);
    button->setCheckable(true);
    button->setChecked(true);
    return button;
}

} // namespace

OvPerformanceTool::OvPerformanceTool(QWidget *parent) : QWidget(parent)
{
    buildForm();
    connect(btn_Max, &QPushButton::clicked, this, &OvPerformanceTool::toggleMaximised);
    connect(btn_Left, &QPushButton::clicked, this, &OvPerformanceTool::pageLeft);
    connect(btn_Right, &QPushButton::clicked, this, &OvPerformanceTool::pageRight);
    connect(btn_Refresh, &QPushButton::clicked, this, &OvPerformanceTool::switchRefresh);
    roleLabels = {{1, tr("(控制端)")}, {2, tr("(主端)")}, {4, tr("(备端)")}, {8, tr("(从端)")}, {16, tr("(显示端)")}};
    buttonsLayout = new QHBoxLayout(frame_Btns);
    buttonsLayout->setSpacing(1);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonGroup = new QButtonGroup(this);
    trailingSpacer = new QSpacerItem(40, 40, QSizePolicy::Expanding, QSizePolicy::Minimum);
    buildFirstPages();
    stationTimer.setInterval(tickMs);
    connect(&stationTimer, &QTimer::timeout, this, &OvPerformanceTool::refeshPanel);
    stationTimer.start();
}

OvPerformanceTool::~OvPerformanceTool()
{
    stationTimer.stop();
    for (QAbstractButton *button : pages.keys())
        removeStation(button);
    if (buttonsLayout->indexOf(trailingSpacer) < 0)
        delete trailingSpacer;
}

void OvPerformanceTool::buildForm()
{
    setObjectName(QStringLiteral("OvPerformanceTool"));
    resize(985, 528);
    setWindowTitle(tr("OvPerformanceTool"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_Top = new QFrame(this);
    frame_Top->setObjectName(QStringLiteral("frame_Top"));
    frame_Top->setMaximumHeight(30);
    frame_Top->setStyleSheet(QStringLiteral("background-color:#494949;"));
    frame_Top->setFrameShape(QFrame::StyledPanel);
    frame_Top->setFrameShadow(QFrame::Raised);
    auto *top = new QHBoxLayout(frame_Top);
    top->setSpacing(3);
    top->setContentsMargins(0, 0, 3, 0);
    btn_Left = pagingButton(QStringLiteral("L"), QStringLiteral(":/public/Resources/public/btn_prepage_dis_nor_hot_pre.png"),
                            tr("左移"), frame_Top);
    btn_Left->setObjectName(QStringLiteral("btn_Left"));
    frame_Container = new QFrame(frame_Top);
    frame_Container->setObjectName(QStringLiteral("frame_Container"));
    frame_Container->setMaximumSize(10000, 30);
    frame_Container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    frame_Container->setFrameShape(QFrame::StyledPanel);
    frame_Container->setFrameShadow(QFrame::Raised);
    frame_Btns = new QFrame(frame_Container);
    frame_Btns->setObjectName(QStringLiteral("frame_Btns"));
    frame_Btns->setMaximumSize(10000, 30);
    frame_Btns->setGeometry(0, 0, 3840, 30);
    btn_Right = pagingButton(QStringLiteral("R"), QStringLiteral(":/public/Resources/public/btn_nextpage_dis_nor_hot_pre.png"),
                             tr("右移"), frame_Top);
    btn_Right->setObjectName(QStringLiteral("btn_Right"));
    btn_Refresh = actionButton(tr("停止刷新"), 74, frame_Top);
    btn_Refresh->setObjectName(QStringLiteral("btn_Refresh"));
    btn_Max = actionButton(tr("最大化"), 68, frame_Top);
    btn_Max->setObjectName(QStringLiteral("btn_Max"));
    top->addWidget(btn_Left);
    top->addWidget(frame_Container);
    top->addWidget(btn_Right);
    top->addSpacing(7);
    top->addWidget(btn_Refresh);
    top->addSpacing(15);
    top->addWidget(btn_Max);
    layout->addWidget(frame_Top);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(stackedWidget);
}

QString OvPerformanceTool::roleLabel(int role) const
{
    return roleLabels.value(role);
}

QString OvPerformanceTool::localLabel() const
{
    return tr("本机") + roleLabel(OvSDNetwork::shared()->localRole());
}

void OvPerformanceTool::buildFirstPages()
{
    localButton = addStationButton(localLabel());
    localButton->setChecked(true);
    stationOfButton.insert(localButton, localStation);
    auto *local = new OvDebugInfoPanel;
    local->setObjectName(QStringLiteral("OvDebugInfoPanel"));
    local->setProperty("RequestCon", localStation);
    local->setClockSyncRowVisible(OvSDNetwork::shared()->localRole() == OvNetData::Master);
    stackedWidget->addWidget(local);
    pages.insert(localButton, local);
    local->startRefresh();
    stations = stationNames();
    for (const QString &key : stations)
        addStationPage(key);
    buttonsLayout->addItem(trailingSpacer);
    stackedWidget->setCurrentWidget(local);
    updatePagingButtons();
}

OvUILIB::OvToolButton *OvPerformanceTool::addStationButton(const QString &label)
{
    auto *button = new OvUILIB::OvToolButton(frame_Btns);
    button->setText(label);
    button->setFixedSize(buttonWidth, 30);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::ClickFocus);
    OvUILIB::setPaintFunction(button, paintStationButton);
    buttonsLayout->addWidget(button);
    connect(button, &QPushButton::clicked, this, &OvPerformanceTool::onBtnClicked);
    buttonGroup->addButton(button);
    return button;
}

void OvPerformanceTool::addStationPage(const QString &peerKey)
{
    const int role = OvSDNetwork::shared()->nodeOf(peerKey).role;
    OvUILIB::OvToolButton *button = addStationButton(peerKey.section(QLatin1Char(':'), 0, 0) + roleLabel(role));
    stationOfButton.insert(button, peerKey);
    auto *page = new OvDebugInfoPanel;
    page->setProperty("RequestCon", peerKey);
    page->setDebugModeRowVisible(false);
    page->setSwitchSyncRowVisible(false);
    stackedWidget->addWidget(page);
    pages.insert(button, page);
}

void OvPerformanceTool::removeStation(QAbstractButton *button)
{
    OvDebugInfoPanel *page = pages.take(button);
    stationOfButton.remove(button);
    if (page) {
        page->stopRefresh();
        stackedWidget->removeWidget(page);
        delete page;
    }
    buttonsLayout->removeWidget(button);
    buttonGroup->removeButton(button);
    delete button;
}

QStringList OvPerformanceTool::stationNames()
{
    OvSDNetwork *network = OvSDNetwork::shared();
    if (!network->hasCore())
        return {};
    QStringList addresses;
    for (const OvRemoteOutput &output : OvRemoteOutputs::shared()->remoteOutputs())
        addresses.append(output.address);
    QStringList names;
    for (const QString &key : network->connectionNames(everyRole))
        if (!isExcluded(key, addresses))
            names.append(key);
    return names;
}

bool OvPerformanceTool::isExcluded(const QString &peerKey, const QStringList &remoteAddresses)
{
    OvSDNetwork *network = OvSDNetwork::shared();
    const OvNetData record = network->nodeOf(peerKey);
    const int local = network->localRole();
    if (record.role <= local)
        return true;
    if (local != OvNetData::ControlEnd)
        return !network->hasConnection(peerKey, everyRole);
    const QStringList masters = network->relatedConnectionNames(OvNetData::Master);
    if (masters.isEmpty())
        return true;
    if (masters.contains(peerKey) || remoteAddresses.contains(record.address.toString()))
        return false;
    return !stationsOfMasters(masters).contains(peerKey);
}

QStringList OvPerformanceTool::stationsOfMasters(const QStringList &masters)
{
    QStringList known;
    for (const QString &master : masters) {
        MasterAnswer &answer = masterAnswers[master];
        if (!answer.pending && (!answer.age.isValid() || answer.age.hasExpired(answerKeptMs)))
            askMaster(master);
        known += answer.stations;
    }
    return known;
}

void OvPerformanceTool::askMaster(const QString &master)
{
    MasterAnswer &answer = masterAnswers[master];
    QPointer<OvPerformanceTool> self(this);
    answer.pending = OvSDNetwork::shared()->sendRequest(
        master, stationsRequest, OvDataPack(), requestWaitMs, [self, master](const QVariant &reply, bool answered) {
            if (!self)
                return;
            MasterAnswer &kept = self->masterAnswers[master];
            kept.pending = false;
            kept.stations = answered ? reply.toStringList() : QStringList();
            kept.age.start();
        });
    if (!answer.pending) {
        answer.stations.clear();
        answer.age.start();
    }
}

QStringList OvPerformanceTool::shownStations() const
{
    QStringList list;
    for (int i = 0; i < buttonsLayout->count(); ++i)
        if (auto *button = qobject_cast<QAbstractButton *>(buttonsLayout->itemAt(i)->widget()))
            list.append(stationOfButton.value(button));
    return list;
}

OvDebugInfoPanel *OvPerformanceTool::pageOf(const QString &station) const
{
    return pages.value(buttonOf(station));
}

QAbstractButton *OvPerformanceTool::buttonOf(const QString &station) const
{
    return stationOfButton.key(station);
}

void OvPerformanceTool::refeshPanel()
{
    const QString label = localLabel();
    if (localButton->text() != label)
        localButton->setText(label);
    const QStringList names = stationNames();
    if (names == stations)
        return;
    stations = names;
    buttonsLayout->removeItem(trailingSpacer);
    const QList<QString> known = stationOfButton.values();
    for (const QString &key : names)
        if (!known.contains(key))
            addStationPage(key);
    for (QAbstractButton *button : stationOfButton.keys()) {
        const QString station = stationOfButton.value(button);
        if (station != localStation && !names.contains(station)) {
            const bool wasCurrent = stackedWidget->currentWidget() == pages.value(button);
            removeStation(button);
            if (wasCurrent) {
                localButton->setChecked(true);
                showPage(localButton);
            }
        }
    }
    buttonsLayout->addItem(trailingSpacer);
    updatePagingButtons();
}

void OvPerformanceTool::onBtnClicked()
{
    showPage(qobject_cast<QAbstractButton *>(sender()));
}

void OvPerformanceTool::showPage(QAbstractButton *button)
{
    OvDebugInfoPanel *page = pages.value(button);
    if (!page)
        return;
    if (btn_Refresh->isChecked())
        page->startRefresh();
    stackedWidget->setCurrentWidget(page);
    for (OvDebugInfoPanel *other : pages)
        if (other != page)
            other->stopRefresh();
}

void OvPerformanceTool::updatePagingButtons()
{
    const bool tooWide = frame_Container->width() < buttonWidth * pages.size();
    btn_Left->setVisible(tooWide);
    btn_Right->setVisible(tooWide);
}

void OvPerformanceTool::pageLeft()
{
    const int width = frame_Container->width();
    const int row = buttonWidth * pages.size();
    if (width >= row)
        return;
    const int x = frame_Btns->x();
    const int step = qMin(x + row - width, pageStep);
    frame_Btns->setGeometry(x - step, 0, 3840, 30);
}

void OvPerformanceTool::pageRight()
{
    const int x = frame_Btns->x();
    if (x >= 0)
        return;
    frame_Btns->setGeometry(x + qMin(-x, pageStep), 0, 3840, 30);
}

void OvPerformanceTool::toggleMaximised()
{
    auto *dock = qobject_cast<QDockWidget *>(parentWidget());
    if (!dock)
        return;
    if (dock->isMaximized()) {
        dock->showNormal();
        btn_Max->setText(tr("最大化"));
    } else {
        dock->showMaximized();
        btn_Max->setText(tr("还原"));
    }
}

void OvPerformanceTool::switchRefresh(bool on)
{
    btn_Refresh->setText(on ? tr("停止刷新") : tr("开始刷新"));
    auto *page = qobject_cast<OvDebugInfoPanel *>(stackedWidget->currentWidget());
    if (!page)
        return;
    if (on)
        page->startRefresh();
    else
        page->stopRefresh();
}

void OvPerformanceTool::resizeEvent(QResizeEvent *event)
{
    frame_Btns->setGeometry(0, 0, 3840, 30);
    updatePagingButtons();
    QWidget::resizeEvent(event);
}

void OvPerformanceTool::showEvent(QShowEvent *event)
{
    stationTimer.start();
    QWidget::showEvent(event);
}

void OvPerformanceTool::hideEvent(QHideEvent *event)
{
    stationTimer.stop();
    QWidget::hideEvent(event);
}
