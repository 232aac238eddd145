#include "displays/OvAddMonitorDialog.h"

#include "displays/OvMonitorEditPictures.h"
#include "displays/OvMonitorEditStations.h"
#include "displays/OvMonitorEditWidget.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "dialogs/OvTipDlg.h"
#include "kit/OvIntValidator.h"
#include "screen/OvScreenDetector.h"
#include "shell/OvShellExtensions.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"
#include "windowfilters/OvBrushBackgroundFilter.h"
#include "windowfilters/OvRowBackground.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegExpValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char *const outputListStyle =
    "QListWidget{\t\tbackground-color:#0B0B0B;border:1px solid #48494c;outline:0px;} \t\tQListView::item:hover{"
    "background: #223d5d;border: 0px solid #191e2a;} \t\tQListView::item:selected:active{background: #223d5d;"
    "color:white;border: 0px solid #191e2a;}\t\tQListView::item:selected:!active{background: #223d5d;color:white;"
    "border: 0px solid #191e2a;}";
const char *const machineIpPattern =
    "((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9])[\\.]){3}(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9])";
const char *const localMachineAddress = "127.0.0.1";

QHBoxLayout *row()
{
    auto *layout = new QHBoxLayout;
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QLabel *fixedLabel(QWidget *parent, const QString &text, int width = -1)
{
    auto *label = new QLabel(text, parent);
    if (width > 0)
        label->setFixedWidth(width);
    return label;
}

QString number(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

OvAddMonitorDialog::OvAddMonitorDialog(const QString &defaultName, int maxWidth, int maxHeight)
    : maxWidth(maxWidth), maxHeight(maxHeight)
{
    OvMonitorEditPictures::load();
    buildForm(defaultName);
    connect(outputList, &QListWidget::currentRowChanged, this, &OvAddMonitorDialog::onCurrentRowChanged);
    connect(findButton, &QPushButton::clicked, this, &OvAddMonitorDialog::find);
    connect(nameEdit, &QLineEdit::editingFinished, this, &OvAddMonitorDialog::onNameEditFinished);
    connect(localButton, &QPushButton::clicked, this, &OvAddMonitorDialog::setLocal);
    connect(displayIpEdit, &QLineEdit::textChanged, this, &OvAddMonitorDialog::refreshOutputList);
    connect(OvScreenDetector::instance(), &OvScreenDetector::screenCountChanged, this,
            &OvAddMonitorDialog::refreshOutputList);
}

// The machine row is out of the main layout in local mode; its widgets are
// the dialog's children, the row itself is not.
OvAddMonitorDialog::~OvAddMonitorDialog()
{
    if (mainLayout->indexOf(machineRow) < 0)
        delete machineRow;
}

void OvAddMonitorDialog::buildForm(const QString &defaultName)
{
    resize(450, 205);
    setStyleSheet(QStringLiteral("OvUILIB--OvToolButton { min-height: 0px; padding: 0px; }"));
    mainLayout = new QVBoxLayout(this);
    mainLayout->setSpacing(10);
    mainLayout->setContentsMargins(0, 0, 0, 0);

    QHBoxLayout *nameRow = row();
    nameEdit = new QLineEdit(defaultName, this);
    nameEdit->setFixedWidth(205);
    nameEdit->setMaxLength(15);
    nameEdit->setStyleSheet(QStringLiteral("padding-left: 6px;"));
    nameEdit->setToolTip(tr("显示口设备名称最多为15个字符"));
    localButton = new OvUILIB::OvToolButton(this);
    localButton->setObjectName(QStringLiteral("localButton"));
    localButton->setText(tr("本地"));
    localButton->setFixedWidth(72);
    localButton->setCheckable(true);
    OvUILIB::setCheckImagesWithText(
        localButton, QImage(QStringLiteral(":/settingPanel/Resources/settingPanel/btn_notcheck_dis_nor_hot_pre.png")),
        QImage(QStringLiteral(":/settingPanel/Resources/settingPanel/btn_check_dis_nor_hot_pre.png")));
    localButton->setChecked(true);
    nameRow->addWidget(fixedLabel(this, tr("名称："), 60));
    nameRow->addWidget(nameEdit);
    nameRow->addWidget(localButton);
    nameRow->addStretch();
    mainLayout->addLayout(nameRow);

    machineRow = row();
    machineLabel = fixedLabel(this, tr("显示机：  "));
    displayIpEdit = new QLineEdit(this);
    displayIpEdit->setObjectName(QStringLiteral("displayIpEdit"));
    displayIpEdit->setFixedWidth(205);
    displayIpEdit->setValidator(
        new QRegExpValidator(QRegExp(QLatin1String(machineIpPattern), Qt::CaseSensitive), displayIpEdit));
    findButton = new OvUILIB::OvToolButton(this);
    findButton->setObjectName(QStringLiteral("findButton"));
    findButton->setText(tr("发现"));
    findButton->setFixedSize(72, 22);
    OvUILIB::setImagePainters(findButton,
                              QImage(QStringLiteral(":/dialog/Resources/dialog/btn_dlianjie_dis_nor_hot_pre.png")),
                              OvUILIB::defaultImageDrawer, OvUILIB::defaultTextDrawer);
    machineRow->addWidget(machineLabel);
    machineRow->addWidget(displayIpEdit);
    machineRow->addWidget(findButton);
    machineRow->addStretch();
    for (QWidget *w : std::initializer_list<QWidget *>{machineLabel, displayIpEdit, findButton})
        w->hide();
    // Discovery needs the station network; without it the address is typed.
    if (!OvMonitorEditStations::shared()->hasCore()) {
        findButton->setEnabled(false);
        findButton->setToolTip(tr("站点网络未启动"));
    }

    QHBoxLayout *outputRow = row();
    auto *captionColumn = new QVBoxLayout;
    captionColumn->setContentsMargins(0, 0, 0, 0);
    captionColumn->addWidget(fixedLabel(this, tr("显卡输出："), 60));
    captionColumn->addStretch();
    outputList = new QListWidget(this);
    outputList->setObjectName(QStringLiteral("outputList"));
    outputList->setFixedHeight(180);
    outputList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outputList->setStyleSheet(QLatin1String(outputListStyle));
    outputList->viewport()->installEventFilter(createRowStripeFilter(30, this));
    outputRow->addLayout(captionColumn);
    outputRow->addWidget(outputList);
    mainLayout->addLayout(outputRow);

    QHBoxLayout *sizeRow = row();
    widthEdit = new QLineEdit(QString::number(std::min(maxWidth, 1920)), this);
    heightEdit = new QLineEdit(QString::number(std::min(maxHeight, 1080)), this);
    widthEdit->setObjectName(QStringLiteral("widthEdit"));
    heightEdit->setObjectName(QStringLiteral("heightEdit"));
    for (QLineEdit *edit : {widthEdit, heightEdit}) {
        edit->setFixedWidth(86);
        edit->setAlignment(Qt::AlignCenter);
    }
    widthEdit->setValidator(new OvUILIB::OvIntValidator(0, maxWidth, widthEdit));
    heightEdit->setValidator(new OvUILIB::OvIntValidator(0, maxHeight, heightEdit));
    widthEdit->setToolTip(tr("最大宽度为：%1").arg(maxWidth));
    heightEdit->setToolTip(tr("最大高度为：%1").arg(maxHeight));
    sizeRow->addWidget(fixedLabel(this, tr("显示尺寸："), 60));
    sizeRow->addWidget(fixedLabel(this, QStringLiteral("W")));
    sizeRow->addWidget(widthEdit);
    sizeRow->addWidget(fixedLabel(this, QStringLiteral("H")));
    sizeRow->addWidget(heightEdit);
    sizeRow->addStretch();
    mainLayout->addLayout(sizeRow);
}

void OvAddMonitorDialog::setParam(void *param)
{
    editWidget = static_cast<OvMonitorEditWidget *>(param);
    existingNames = editWidget ? editWidget->outputNames(false) : QStringList();
    refreshOutputList();
}

void OvAddMonitorDialog::setLocal(bool local)
{
    for (QWidget *w : std::initializer_list<QWidget *>{machineLabel, displayIpEdit, findButton})
        w->setVisible(!local);
    if (local)
        mainLayout->removeItem(machineRow);
    else if (mainLayout->indexOf(machineRow) < 0)
        mainLayout->insertLayout(1, machineRow);
    refreshOutputList();
}

QString OvAddMonitorDialog::rowText(int index, const st_MonitorInfoStru &entry) const
{
    QStringList parts{QString::number(index + 1)};
    if (entry.iW2Output >= 0)
        parts.append(entry.name);
    QString size = number(entry.width) + QLatin1Char('*') + number(entry.height);
    if (entry.iBindPort != -1)
        size += tr("-已绑定");
    parts.append(size);
    if (index == 0)
        parts.append(tr("主屏,不推荐"));
    return parts.join(QLatin1Char(','));
}

void OvAddMonitorDialog::refreshOutputList()
{
    const QSignalBlocker blocker(outputList);
    outputList->clear();
    outputInfos = localButton->isChecked() ? OvMonitorManager::instance()->localOutputInfos()
                                           : OvMonitorEditStations::shared()->remoteOutputInfos(displayIpEdit->text());
    for (st_MonitorInfoStru &entry : outputInfos)
        entry.iBindPort = -1;
    if (editWidget)
        for (const OvMonitorEditWidget::Record &record : editWidget->itemRecords()) {
            if (record->isRemoved() || !record->item || record->item->isScreen())
                continue;
            const int port = record->info.iBindPort;
            if (port >= 0 && port < outputInfos.size())
                outputInfos[port].iBindPort = port;
        }
    const QSize rowSize(outputList->width(), 30);
    auto *none = new QListWidgetItem(tr("无"));
    none->setData(Qt::UserRole, -1);
    none->setSizeHint(rowSize);
    outputList->addItem(none);
    outputList->setCurrentRow(0);
    for (int i = 0; i < outputInfos.size(); ++i) {
        auto *entry = new QListWidgetItem(rowText(i, outputInfos.at(i)));
        entry->setData(Qt::UserRole, outputInfos.at(i).iW2Output);
        entry->setSizeHint(rowSize);
        outputList->addItem(entry);
    }
}

void OvAddMonitorDialog::onCurrentRowChanged(int row)
{
    if (row == 0) {
        widthEdit->setText(QStringLiteral("1920"));
        heightEdit->setText(QStringLiteral("1080"));
    } else if (row - 1 >= 0 && row - 1 < outputInfos.size()) {
        widthEdit->setText(number(outputInfos.at(row - 1).width));
        heightEdit->setText(number(outputInfos.at(row - 1).height));
    }
}

void OvAddMonitorDialog::onNameEditFinished()
{
    // The warning box takes the focus, which ends the editing once more.
    if (warning)
        return;
    const QString name = nameEdit->text();
    QString problem;
    if (name.isEmpty())
        problem = tr("显示口名称不能为空");
    else if (existingNames.contains(name, Qt::CaseSensitive))
        problem = tr("显示口名称重复");
    if (problem.isEmpty())
        return;
    warning = true;
    OvTipDlg::warning(this, tr("添加显示口"), problem, OvFrameDialog::Ok);
    warning = false;
    if (editWidget)
        nameEdit->setText(editWidget->nextMonitorName());
}

void OvAddMonitorDialog::find()
{
    const QString chosen = OvMonitorEditStations::pickDisplayStation(tr("发现显示计算机"), nullptr);
    if (!chosen.isEmpty()) {
        displayIpEdit->setText(chosen);
        refreshOutputList();
    }
}

void OvAddMonitorDialog::getParam(void *result)
{
    auto *record = static_cast<st_MonitorInfoStru *>(result);
    if (!record)
        return;
    record->name = nameEdit->text();
    record->height = float(heightEdit->text().toInt(nullptr, 10));
    record->width = float(widthEdit->text().toInt(nullptr, 10));
    const int row = std::max(outputList->currentRow(), 0);
    record->iBindPort = row - 1;
    record->iW2Output = outputList->item(row) ? outputList->item(row)->data(Qt::UserRole).toInt() : -1;
    const bool local = localButton->isChecked();
    record->address = local ? QString::fromLatin1(localMachineAddress) : displayIpEdit->text();
    record->userName = OvMonitorEditStations::shared()->nodeRecord(record->address).name;
    const int port = record->iBindPort;
    if (local) {
        const QList<st_SystemDisplayStru> &displays = OvMonitorManager::instance()->systemDisplays();
        if (port >= 0 && port < displays.size()) {
            const QRect desktop = displays.at(port).rect();
            record->sysrect = desktop;
            record->outputrect = QRect(0, 0, desktop.width(), desktop.height());
            record->edid = displays.at(port).device();
        }
    } else {
        const QList<st_MonitorInfoStru> remote = OvMonitorEditStations::shared()->remoteOutputInfos(record->address);
        if (port >= 0 && port < remote.size()) {
            record->sysrect = remote.at(port).sysrect;
            record->edid = remote.at(port).edid;
            record->outputrect = QRect(0, 0, record->sysrect.width(), record->sysrect.height());
        }
    }
}

// Its meta-object code stays with it, so that programs linking the output
// manager alone do not pull in the editor and the widgets it needs.
#include "moc_OvAddMonitorDialog.cpp"
