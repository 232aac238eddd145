#include "remote/panels/OvLogInfomation.h"

#include "remote/panels/OvDaemonCommandSender.h"
#include "remote/panels/OvProxyStyle.h"
#include "remote/panels/OvRemoteForms.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "remote/daemonlink/OvCommandeBase.h"
#include "remote/daemonlink/OvLogDownLoadReq.h"
#include "remote/daemonlink/OvRemoteLogInfo.h"
#include "shell/OvShellStyleSheets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

namespace {

const QString dirName = QStringLiteral("dir");
const QString folderIcon = QStringLiteral(":dialog/Resources/dialog/icon_logfolder.png");
const QString fileIcon = QStringLiteral(":dialog/Resources/dialog/icon_logfile.png");
constexpr double columnShares[] = {0.327, 0.32, 0.22, 0.1};

} // namespace

OvLogInfomation::OvLogInfomation(const QString &connectName, QWidget *parent, const QString &passwordKey)
    : OvDialogContentBase(parent), connectName(connectName), passwordKey(passwordKey)
{
    buildForm();
    static OvProxyStyle *style = new OvProxyStyle;
    setStyle(style);
    applyStyleSheet(OvShellStyleSheet::NetworkStatusPanel, this);
    connect(tableWidget, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { enterRow(row); });
    connect(btnUp, &QPushButton::clicked, this, &OvLogInfomation::goUp);
    connect(btnReflesh, &QPushButton::clicked, this, &OvLogInfomation::refresh);
    OvMsgEngine::instance()->subscribe(this, listingMessage);
}

OvLogInfomation::~OvLogInfomation()
{
    OvMsgEngine::instance()->removeReceiver(this);
}

void OvLogInfomation::buildForm()
{
    setObjectName(QStringLiteral("OvLogInfomation"));
    resize(803, 554);
    setWindowTitle(tr("日志信息"));
    auto *layout = OvRemoteForms::namedLayout<QVBoxLayout>("verticalLayout", this, 0);

    QFrame *top = OvRemoteForms::styledFrame("frame_2", this);
    auto *topLayout = OvRemoteForms::namedLayout<QHBoxLayout>("horizontalLayout_3", top, 10);
    auto *label = new QLabel(tr("目录："), top);
    label->setObjectName(QStringLiteral("label"));
    topLayout->addWidget(label);
    QFrame *pathFrame = OvRemoteForms::styledFrame("frame_3", top);
    auto *pathLayout = OvRemoteForms::namedLayout<QHBoxLayout>("horizontalLayout", pathFrame, 17);
    lblPath = new QLabel(pathFrame);
    lblPath->setObjectName(QStringLiteral("lblPath"));
    pathLayout->addWidget(lblPath, 1);
    btnUp = new QPushButton(pathFrame);
    btnUp->setObjectName(QStringLiteral("btnUp"));
    pathLayout->addWidget(btnUp);
    btnReflesh = new QPushButton(pathFrame);
    btnReflesh->setObjectName(QStringLiteral("btnReflesh"));
    pathLayout->addWidget(btnReflesh);
    topLayout->addWidget(pathFrame);
    layout->addWidget(top);

    QFrame *body = OvRemoteForms::styledFrame("frame", this);
    auto *bodyLayout = OvRemoteForms::namedLayout<QHBoxLayout>("horizontalLayout_2", body, 0);
    bodyLayout->setContentsMargins(0, 9, 0, 0);
    tableWidget = new QTableWidget(0, 4, body);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setHorizontalHeaderLabels({tr("名称"), tr("修改日期"), tr("类型"), tr("大小")});
    for (int column = 0; column < 4; ++column)
        tableWidget->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tableWidget->setStyleSheet(QStringLiteral("#tableWidget\n{\n\tbackground:transparent;\n}"));
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->setTabKeyNavigation(false);
    tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget->setShowGrid(false);
    QHeaderView *header = tableWidget->horizontalHeader();
    header->setMinimumSectionSize(25);
    header->setDefaultSectionSize(100);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(false);
    header->setStretchLastSection(true);
    tableWidget->verticalHeader()->setVisible(false);
    tableWidget->verticalHeader()->setDefaultSectionSize(32);
    bodyLayout->addWidget(tableWidget);
    layout->addWidget(body);
}

QString OvLogInfomation::sizeText(qint64 bytes)
{
    return QString::number(qMax<qint64>(bytes, 0) / 1024 + 1) + QStringLiteral("KB");
}

void OvLogInfomation::refresh()
{
    OvDaemonLib::OvCommandeBase ask;
    ask.connectName = connectName;
    OvDaemonCommandSender::send(askListing, ask);
}

OvDataPack OvLogInfomation::childFolder(const OvDataPack &folder, const QString &name)
{
    for (const OvDataPack &child : folder.children())
        if (!child.isEmpty() && child.name() == dirName && child.value(QStringLiteral("dirName")).toString() == name)
            return child;
    return OvDataPack::nullHandle();
}

void OvLogInfomation::takeListing(const OvDataPack &pack)
{
    OvDaemonLib::OvRemoteLogInfo answer;
    answer.fromPack(pack);
    if (answer.connectName != connectName)
        return;
    listingRoot = answer.listing;
    // Walk down the old path as far as its folders still exist.
    QStringList oldPath = folderPath;
    QStringList newPath;
    OvDataPack folder = listingRoot;
    while (true) {
        const QString name = folder.value(QStringLiteral("dirName")).toString();
        newPath.append(name);
        if (oldPath.isEmpty() || oldPath.first() != name)
            break;
        oldPath.removeFirst();
        if (oldPath.isEmpty())
            break;
        const OvDataPack next = childFolder(folder, oldPath.first());
        if (!next.isValid())
            break;
        folder = next;
    }
    showFolder(folder);
    folderPath = newPath;
    updatePathLabel();
}

void OvLogInfomation::updatePathLabel()
{
    lblPath->setText(QStringLiteral("\\") + folderPath.join(QLatin1Char('\\')));
}

void OvLogInfomation::showFolder(const OvDataPack &folder)
{
    currentFolder = folder;
    tableWidget->clearContents();
    tableWidget->setRowCount(0);
    const QVector<OvDataPack> children = folder.children();
    for (const OvDataPack &child : children) {
        const int row = tableWidget->rowCount();
        tableWidget->insertRow(row);
        if (child.name() == dirName)
            addFolderRow(row, child);
        else
            addFileRow(row, child);
    }
}

void OvLogInfomation::addFolderRow(int row, const OvDataPack &folder)
{
    auto *name = new QTableWidgetItem(QIcon(folderIcon), folder.value(QStringLiteral("dirName")).toString());
    name->setData(Qt::UserRole, dirName);
    tableWidget->setItem(row, 0, name);
    tableWidget->setItem(row, 1, new QTableWidgetItem(folder.value(QStringLiteral("lastModify")).toString()));
    tableWidget->setItem(row, 2, new QTableWidgetItem(tr("文件夹")));
    tableWidget->setItem(row, 3, new QTableWidgetItem(QString()));
}

void OvLogInfomation::addFileRow(int row, const OvDataPack &file)
{
    auto *name = new QTableWidgetItem(QIcon(fileIcon), file.value(QStringLiteral("fileName")).toString());
    name->setData(Qt::UserRole, QStringLiteral("file"));
    tableWidget->setItem(row, 0, name);
    tableWidget->setItem(row, 1, new QTableWidgetItem(file.value(QStringLiteral("lastModify")).toString()));
    auto *kind = new QTableWidgetItem;
    kind->setData(Qt::UserRole, file.value(QStringLiteral("filePath")).toString());
    tableWidget->setItem(row, 2, kind);
    auto *cell = new QFrame;
    auto *cellLayout = new QHBoxLayout(cell);
    cellLayout->setContentsMargins(0, 0, 0, 0);
    cellLayout->addWidget(new QLabel(tr("文本文档"), cell));
    auto *fetch = new QPushButton(cell);
    fetch->setObjectName(QStringLiteral("btnFetch"));
    cellLayout->addWidget(fetch);
    cellLayout->addStretch();
    tableWidget->setCellWidget(row, 2, cell);
    // The row is found when the button is used, since rows move on refresh.
    connect(fetch, &QPushButton::pressed, this, [this, kind] {
        tableWidget->clearSelection();
        tableWidget->selectRow(kind->row());
    });
    connect(fetch, &QPushButton::clicked, this, [this, kind] { fetchRow(kind->row()); });
    tableWidget->setItem(row, 3, new QTableWidgetItem(sizeText(file.value(QStringLiteral("fileSize")).toLongLong())));
}

void OvLogInfomation::enterRow(int row)
{
    QTableWidgetItem *name = tableWidget->item(row, 0);
    if (!name || name->data(Qt::UserRole).toString() != dirName)
        return;
    const OvDataPack folder = childFolder(currentFolder, name->text());
    if (!folder.isValid())
        return;
    folderPath.append(name->text());
    updatePathLabel();
    showFolder(folder);
}

void OvLogInfomation::goUp()
{
    const OvDataPack parent = currentFolder.parent();
    if (!parent.isValid() || parent.isEmpty() || parent.name() != dirName)
        return;
    if (!folderPath.isEmpty())
        folderPath.removeLast();
    updatePathLabel();
    showFolder(parent);
}

bool OvLogInfomation::fetchRow(int row)
{
    QTableWidgetItem *name = tableWidget->item(row, 0);
    QTableWidgetItem *kind = tableWidget->item(row, 2);
    if (!name || !kind || name->data(Qt::UserRole).toString() == dirName)
        return false;
    OvDaemonLib::OvLogDownLoadReq request;
    request.connectName = connectName;
    request.filePath = kind->data(Qt::UserRole).toString();
    return OvDaemonCommandSender::send(askFile, request, passwordKey);
}

void OvLogInfomation::customEvent(QEvent *event)
{
    auto *any = dynamic_cast<OvAnyDataEvent *>(event);
    const auto *message = any ? any->valueAs<std::tuple<int, OvDataPack>>() : nullptr;
    if (int(event->type()) == listingMessage && message)
        return takeListing(std::get<1>(*message));
    OvDialogContentBase::customEvent(event);
}

void OvLogInfomation::resizeEvent(QResizeEvent *event)
{
    const int width = tableWidget->width();
    for (int column = 0; column < 4; ++column)
        tableWidget->setColumnWidth(column, int(width * columnShares[column]));
    OvDialogContentBase::resizeEvent(event);
}

void OvLogInfomation::showEvent(QShowEvent *event)
{
    if (OvFrameDialog *frame = frameDialog())
        frame->resize(848, 658);
    QTimer::singleShot(refreshDelayMs, this, &OvLogInfomation::refresh);
    OvDialogContentBase::showEvent(event);
}
