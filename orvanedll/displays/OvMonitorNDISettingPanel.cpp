#include "displays/OvMonitorNDISettingPanel.h"

#include "displays/OvDisplaysPictures.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

const char *const tableStyle = "QTableWidget{border:0px;}\t\tQTableView::item:selected{background:#255085; "
                               "color:#eeeeee}\t\tQComboBox{ background:transparent; padding-left:0px;}\t\tQComboBox "
                               "QAbstractItemView {background: #2a2a2c;}\t\tQComboBox::drop-down {margin-top:6px;} "
                               "\t\tQLabel{background:transparent;}";
const char *const headerStyle = "QHeaderView{background:#46474B; color:#FFFFFF;}"
                                "QHeaderView::section{background:#46474B; color:#FFFFFF; height:30px; font-weight:75; "
                                "font-size:11pt; font-family:\"Microsoft YaHei UI\"; border:0px solid #000000; "
                                "text-align:left; padding-left:4px;}";
const char *const sendButtonStyle =
    "QPushButton {border:none; background-color: transparent; image:url(:/timecode/Resources/timecode/icon_closexu.png);"
    " padding:0px; min-width:32px; min-height:18px;}"
    "\t\t\tQPushButton:checked {border:none; background-color: transparent; "
    "image:url(:/timecode/Resources/timecode/icon_openxu.png);}";
constexpr int bandHeight = 30;

} // namespace

OvMonitorNDISettingPanel::OvMonitorNDISettingPanel(int sendKind, QWidget *parent) : QWidget(parent), sendKind(sendKind)
{
    OvDisplaysPictures::ensureLoaded();
    ui.setupUi(this);
    styleTable();
    fillTable();
}

const QStringList &OvMonitorNDISettingPanel::sizeChoices()
{
    static const QStringList choices{
        QStringLiteral("1920*1080"), QStringLiteral("1768*992"), QStringLiteral("1680*1050"), QStringLiteral("1600*1200"),
        QStringLiteral("1600*1024"), QStringLiteral("1600*900"), QStringLiteral("1366*768"),  QStringLiteral("1360*768"),
        QStringLiteral("1280*1024"), QStringLiteral("1280*960"), QStringLiteral("1280*800"),  QStringLiteral("1280*768"),
        QStringLiteral("1280*720"),  QStringLiteral("1176*664"), QStringLiteral("1152*864"),  QStringLiteral("1024*768"),
        QStringLiteral("800*600")};
    return choices;
}

const QStringList &OvMonitorNDISettingPanel::rateChoices()
{
    static const QStringList choices{QStringLiteral("1"),  QStringLiteral("5"),  QStringLiteral("10"), QStringLiteral("15"),
                                     QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("30")};
    return choices;
}

void OvMonitorNDISettingPanel::styleTable()
{
    QTableWidget *table = ui.tableWidget;
    table->setStyleSheet(QString::fromUtf8(tableStyle));
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->horizontalHeader()->setStyleSheet(QString::fromUtf8(headerStyle));
    // Rows in bands of the header's height, every other one a shade lighter.
    table->verticalHeader()->setDefaultSectionSize(bandHeight);
    table->setAlternatingRowColors(true);
    QPalette bands = table->palette();
    bands.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2c));
    bands.setColor(QPalette::AlternateBase, QColor(0x32, 0x33, 0x36));
    table->setPalette(bands);
    table->setColumnCount(ColumnCount);
    table->setHorizontalHeaderLabels({QStringLiteral(" "), tr("名称"), tr("分辨率"), tr("帧率"), tr("发送")});
    const int widths[] = {15, 150, 130, 130};
    for (int column = 0; column < 4; ++column)
        table->setColumnWidth(column, widths[column]);
}

void OvMonitorNDISettingPanel::fillTable()
{
    configs.clear();
    QTableWidget *table = ui.tableWidget;
    for (int row = table->rowCount() - 1; row >= 0; --row)
        table->removeRow(row);
    const QList<OvMonitorItem *> outputs = OvMonitorManager::instance()->monitors();
    table->setRowCount(outputs.size());
    for (int row = 0; row < outputs.size(); ++row)
        fillRow(row, outputs.at(row));
}

void OvMonitorNDISettingPanel::fillRow(int row, OvMonitorItem *output)
{
    const st_MonitorInfoStru &record = output->getInfo();
    const st_MonitorSendConfig stored = sendKind == 0 ? record.ndiConfig : record.spoutConfig;
    configs.insert(output, stored);
    QTableWidget *table = ui.tableWidget;

    auto *name = new QLabel(record.name);
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setCellWidget(row, ColumnName, name);

    // A stored value the lists lack shows their first entry, and the stored
    // value stays until the operator picks one.
    auto *size = new QComboBox;
    size->setFixedWidth(96);
    size->addItems(sizeChoices());
    size->setCurrentText(QStringLiteral("%1*%2").arg(stored.width).arg(stored.height));
    table->setCellWidget(row, ColumnSize, size);

    auto *rate = new QComboBox;
    rate->setFixedWidth(40);
    rate->addItems(rateChoices());
    rate->setCurrentText(QString::number(stored.fps));
    table->setCellWidget(row, ColumnRate, rate);

    auto *send = new QPushButton;
    send->setFixedWidth(32);
    send->setCheckable(true);
    send->setStyleSheet(QString::fromUtf8(sendButtonStyle));
    send->setChecked(stored.on);
    table->setCellWidget(row, ColumnSend, send);

    connect(size, &QComboBox::currentTextChanged, this, [this, output](const QString &text) {
        const QStringList sides = text.split(QLatin1Char('*'));
        configs[output].width = sides.value(0).toInt();
        configs[output].height = sides.value(1).toInt();
    });
    connect(rate, &QComboBox::currentTextChanged, this,
            [this, output](const QString &text) { configs[output].fps = text.toInt(); });
    connect(send, &QPushButton::toggled, this, [this, output](bool on) { configs[output].on = on; });
}
