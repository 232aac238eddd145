#include "window/OvAssistanter.h"

#include "engine/FFMpegVersionProbe.h"
#include "engine/OvAssistantLog.h"
#include "engine/OvTransDispatch.h"
#include "invoker/OvThreadHelper.h"
#include "widgets/OvToolButton.h"
#include "window/OvAssistantStyle.h"
#include "window/OvFrameDialog.h"
#include "window/OvMenu.h"
#include "window/OvVideoSet.h"
#include "window/OvThumbnailGetter.h"
#include "window/OvTipDlg.h"
#include "window/OvVideoInfoDisplay.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kHeadHeight = 40;

OvUILIB::OvToolButton *makeButton(QWidget *parent, const char *name, const QString &text, QSize size)
{
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setFixedSize(size);
    return button;
}

// A widget the window's nine-patch shows through.
QWidget *clearWidget(QWidget *parent, const char *name)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

OvAssistanter::OvAssistanter(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , thumbnailGetter(new OvThumbnailGetter)
    , dispatch(OvTransDispatch::instance())
{
    setObjectName(QStringLiteral("OvAssistanterClass"));
    setWindowTitle(QStringLiteral("OvAssistanter"));
    // The frame's widgets leave the painting to the window's nine-patch.
    setStyleSheet(OvAssistantStyle::styleSheet()
                  + QStringLiteral("#centralWidget,#frame_head,#frame_Control,#stackedWidget,#pageLeft,#pageRight,"
                                   "#scrollArea,#qt_scrollarea_viewport,#transContents{background:transparent;}"));
    setFocusPolicy(Qt::StrongFocus);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_6"));
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    centralWidget = clearWidget(this, "centralWidget");
    outer->addWidget(centralWidget);
    auto *layout = new QVBoxLayout(centralWidget);
    layout->setObjectName(QStringLiteral("verticalLayout_4"));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildHead(layout);
    buildControls(layout);
    buildPages(layout);
    resize(910, 560);
    setupFrame();
    thumbnailGetter->setRowSource([this] { return firstRowWithoutThumbnail(); });
    dispatch->setWindow(this);
    if (!OvThreadHelper::instance()->isRunning())
        OvThreadHelper::instance()->startThreadAndWait();
    updateSelectionButtons();
}

OvAssistanter::~OvAssistanter()
{
    dispatch->stop();
    dispatch->setWindow(nullptr);
}

void OvAssistanter::buildHead(QVBoxLayout *layout)
{
    head = clearWidget(centralWidget, "frame_head");
    head->setFixedHeight(kHeadHeight);
    auto *row = new QHBoxLayout(head);
    row->setObjectName(QStringLiteral("horizontalLayout_4"));
    row->setContentsMargins(12, 0, 9, 0);
    row->setSpacing(0);
    auto *logo = new QLabel(head);
    logo->setObjectName(QStringLiteral("label_title"));
    logo->setFixedSize(19, 19);
    logo->setPixmap(QPixmap::fromImage(OvAssistantStyle::picture(QStringLiteral("logo_title.png"))));
    auto *title = new QLabel(tr("转码助手"), head);
    title->setStyleSheet(QStringLiteral("font-size:13px;color:white;"));
    row->addWidget(logo);
    row->addSpacing(8);
    row->addWidget(title);
    row->addStretch();
    auto *defaults = makeButton(head, "btn_Setting", QString(), {24, 24});
    auto *minimise = makeButton(head, "btn_Minu", QString(), {24, 24});
    auto *maximise = makeButton(head, "btn_Max", QString(), {24, 24});
    auto *close = makeButton(head, "btn_Close", QString(), {24, 24});
    OvAssistantStyle::setButtonStrip(defaults, QStringLiteral("btn_set_dis_nor_hot_press.png"));
    OvAssistantStyle::setButtonStrip(minimise, QStringLiteral("btn_narrow_dis_nor_hot_press.png"));
    OvAssistantStyle::setButtonStrip(close, QStringLiteral("btn_close_dis_nor_hot_press.png"));
    OvAssistantStyle::setCheckStrips(maximise, QStringLiteral("btn_max_dis_nor.png"),
                                     QStringLiteral("btn_zoom_dis_nor_hot_press.png"));
    defaults->setToolTip(tr("默认参数设置"));
    minimise->setToolTip(tr("最小化"));
    maximise->setToolTip(tr("最大化"));
    close->setToolTip(tr("关闭"));
    connect(defaults, &QPushButton::clicked, this, &OvAssistanter::defaultSettings);
    for (QPushButton *button : {defaults, minimise, maximise, close}) {
        row->addSpacing(6);
        row->addWidget(button);
    }
    for (QPushButton *button : {minimise, maximise, close})
        button->setFocusPolicy(Qt::NoFocus);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(head);
}

void OvAssistanter::buildControls(QVBoxLayout *layout)
{
    frameControl = clearWidget(centralWidget, "frame_Control");
    QWidget *bar = frameControl;
    bar->setFixedHeight(60);
    auto *row = new QHBoxLayout(bar);
    row->setObjectName(QStringLiteral("horizontalLayout_5"));
    row->setContentsMargins(35, 0, 30, 0);
    row->setSpacing(9);
    auto *add = makeButton(bar, "btn_addFile", tr("添加文件"), {74, 22});
    auto *settings = makeButton(bar, "btn_setFile", tr("设置"), {74, 22});
    auto *up = makeButton(bar, "btn_moveUp", tr("上移"), {74, 22});
    auto *down = makeButton(bar, "btn_moveDown", tr("下移"), {74, 22});
    auto *remove = makeButton(bar, "btn_delete", tr("删除"), {74, 22});
    btnBegin = makeButton(bar, "btn_begin", tr("开始"), {42, 42});
    for (QPushButton *button : {add, settings, up, down, remove}) {
        OvAssistantStyle::setTextButtonStrip(static_cast<OvUILIB::OvToolButton *>(button),
                                             QStringLiteral("btn_btnbg_dis_nor_hot_press.png"), QColor("#c1d1f2"));
        // Longer translations widen the button instead of being cut.
        button->setMinimumSize(74, 22);
        button->setMaximumSize(200, 22);
        row->addWidget(button);
    }
    row->addStretch();
    row->addWidget(btnBegin);
    selectionButtons = {settings, up, down, remove};
    connect(settings, &QPushButton::clicked, this, &OvAssistanter::batchSettings);
    connect(add, &QPushButton::clicked, this, &OvAssistanter::addVideoFiles);
    connect(up, &QPushButton::clicked, this, &OvAssistanter::moveSelectedUp);
    connect(down, &QPushButton::clicked, this, &OvAssistanter::moveSelectedDown);
    connect(remove, &QPushButton::clicked, this, &OvAssistanter::deleteSelected);
    connect(btnBegin, &QPushButton::clicked, this, [this] {
        if (running || firstUnfinishedRow())
            startOrStop();
    });
    layout->addWidget(bar);
    setRunning(false);
}

void OvAssistanter::buildPages(QVBoxLayout *layout)
{
    stackedWidget = new QStackedWidget(centralWidget);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    pageLeft = clearWidget(stackedWidget, "pageLeft");
    auto *empty = new QVBoxLayout(pageLeft);
    empty->setContentsMargins(0, 0, 0, 10);
    auto *picture = new QLabel(pageLeft);
    picture->setObjectName(QStringLiteral("label_Picture"));
    picture->setFixedSize(141, 141);
    picture->setPixmap(QPixmap::fromImage(OvAssistantStyle::picture(QStringLiteral("img_leisure.png"))));
    auto *words = new QVBoxLayout;
    auto *nothing = new QLabel(tr("空空如也！"), pageLeft);
    auto *noTasks = new QLabel(tr("还没有要转码的任务"), pageLeft);
    for (QLabel *text : {nothing, noTasks}) {
        text->setStyleSheet(QStringLiteral("color:rgb(124,135,160);"));
        text->setAlignment(Qt::AlignCenter);
    }
    words->addStretch();
    words->addWidget(nothing);
    words->addWidget(noTasks);
    words->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addStretch();
    middle->addWidget(picture);
    middle->addSpacing(10);
    middle->addLayout(words);
    middle->addStretch();
    empty->addStretch();
    empty->addLayout(middle);
    empty->addStretch();
    empty->addSpacing(40);

    pageRight = clearWidget(stackedWidget, "pageRight");
    auto *list = new QVBoxLayout(pageRight);
    list->setContentsMargins(40, 0, 40, 20);
    list->setSpacing(1);
    auto *headings = new QHBoxLayout;
    headings->setContentsMargins(15, 0, 9, 0);
    auto *sourceHeading = new QLabel(tr("源信息"), pageRight);
    auto *targetHeading = new QLabel(tr("      目标信息/状态"), pageRight);
    headings->addWidget(sourceHeading);
    headings->addStretch();
    headings->addWidget(targetHeading);
    headings->addStretch();
    list->addLayout(headings);
    auto *scroll = new QScrollArea(pageRight);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto *contents = clearWidget(scroll, "transContents");
    transContents = contents;
    auto *contentLayout = new QVBoxLayout(contents);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(1);
    layoutView = new QVBoxLayout;
    layoutView->setSpacing(1);
    contentLayout->addLayout(layoutView);
    contentLayout->addStretch();
    scroll->setWidget(contents);
    list->addWidget(scroll);

    stackedWidget->addWidget(pageLeft);
    stackedWidget->addWidget(pageRight);
    for (QWidget *page : {pageLeft, pageRight}) {
        page->setAcceptDrops(true);
        page->installEventFilter(this);
    }
    layout->addWidget(stackedWidget, 1);
}

const QStringList &OvAssistanter::videoExtensions()
{
    static const QStringList extensions =
        QStringLiteral("mp4,avi,mkv,flv,mov,wmv,asf,mpeg,mpg,tp,ts,mts,m2ts,vob,rmvb,rm,ram,divx,evo,ogm,m1v,m4v,mpe,"
                       "3gp,webm")
            .trimmed()
            .split(QLatin1Char(','));
    return extensions;
}

QString OvAssistanter::fileDialogFilter()
{
    QString filter = tr("视频") + QStringLiteral("(");
    for (const QString &extension : videoExtensions())
        filter += QStringLiteral(" *.") + extension;
    return filter + QStringLiteral(");;");
}

int OvAssistanter::currentPage() const
{
    return stackedWidget->currentIndex();
}

QPushButton *OvAssistanter::button(const char *name) const
{
    return findChild<QPushButton *>(QString::fromLatin1(name));
}

void OvAssistanter::addVideoFiles()
{
    const QStringList paths =
        QFileDialog::getOpenFileNames(this, tr("选择视频文件"), lastFolder, fileDialogFilter());
    clearSelection();
    for (const QString &path : paths)
        addVideoFile(path);
    if (!paths.isEmpty())
        lastFolder = QFileInfo(paths.first()).absolutePath();
    updateSelectionButtons();
}

bool OvAssistanter::containsSource(const QString &path) const
{
    for (OvVideoInfoDisplay *row : rows())
        if (row->task()->sourcePath == path)
            return true;
    return false;
}

bool OvAssistanter::addVideoFile(const QString &path)
{
    if (path.isEmpty() || containsSource(path))
        return false;
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || !videoExtensions().contains(name.mid(dot + 1).toLower()))
        return false;
    if (layoutView->isEmpty())
        stackedWidget->setCurrentIndex(1);
    auto *row = new OvVideoInfoDisplay(this);
    row->setSelected(true);
    selected << row;
    connect(row, &OvVideoInfoDisplay::deleteDisplay, this, [this, row] { deleteRow(row); });
    connect(row, &OvVideoInfoDisplay::upDisplay, this, [this, row] { moveRowUp(row); });
    connect(row, &OvVideoInfoDisplay::downDisplay, this, [this, row] { moveRowDown(row); });
    row->installEventFilter(this);
    row->setFileName(path);
    dispatch->queueMediaInfo(row, path);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    layoutView->addWidget(row);
    updateSelectionButtons();
    thumbnailGetter->requestNext();
    return true;
}

int OvAssistanter::addDropped(const QList<QUrl> &urls)
{
    if (urls.isEmpty())
        return 0;
    clearSelection();
    int added = 0;
    const int count = qMin(urls.size(), kMaxDroppedPaths);
    if (urls.size() > kMaxDroppedPaths)
        qCWarning(lcAssistant) << "a drop of" << urls.size() << "paths: the first" << kMaxDroppedPaths << "are taken";
    for (int i = 0; i < count; ++i)
        if (urls[i].isLocalFile() && addVideoFile(urls[i].toLocalFile()))
            ++added;
    updateSelectionButtons();
    return added;
}

QList<OvVideoInfoDisplay *> OvAssistanter::rows() const
{
    QList<OvVideoInfoDisplay *> list;
    for (int i = 0; i < layoutView->count(); ++i)
        if (auto *row = qobject_cast<OvVideoInfoDisplay *>(layoutView->itemAt(i)->widget()))
            list << row;
    return list;
}

OvTransRow *OvAssistanter::firstUnfinishedRow()
{
    for (OvVideoInfoDisplay *row : rows())
        if (!row->task()->finished)
            return row;
    return nullptr;
}

OvVideoInfoDisplay *OvAssistanter::firstRowWithoutThumbnail() const
{
    for (OvVideoInfoDisplay *row : rows())
        if (!row->task()->thumbnailDone)
            return row;
    return nullptr;
}

void OvAssistanter::updateSelectionButtons()
{
    for (QPushButton *button : selectionButtons)
        button->setEnabled(!selected.isEmpty());
}

void OvAssistanter::clearSelection()
{
    for (OvVideoInfoDisplay *row : selected)
        row->setSelected(false);
    selected.clear();
    updateSelectionButtons();
}

void OvAssistanter::pressRow(OvVideoInfoDisplay *row, Qt::KeyboardModifiers modifiers)
{
    const QList<OvVideoInfoDisplay *> list = rows();
    if (modifiers & Qt::ControlModifier) {
        row->setSelected(true);
        if (!selected.contains(row))
            selected << row;
    } else if (modifiers & Qt::ShiftModifier) {
        const int anchor = selected.isEmpty() ? 0 : list.indexOf(selected.first());
        const int pressed = list.indexOf(row);
        for (int b = 0; b < list.size(); ++b) {
            if ((anchor < b && b <= pressed) || (pressed <= b && b < anchor)) {
                list[b]->setSelected(true);
                if (!selected.contains(list[b]))
                    selected << list[b];
            }
        }
    } else {
        selected = {row};
        for (OvVideoInfoDisplay *each : list)
            each->setSelected(each == row);
    }
    updateSelectionButtons();
}

void OvAssistanter::placeRow(OvVideoInfoDisplay *row, int index)
{
    layoutView->removeWidget(row);
    layoutView->insertWidget(qMin(index, layoutView->count()), row);
}

void OvAssistanter::moveSelectedUp()
{
    for (int i = 0; i < selected.size(); ++i) {
        const int at = layoutView->indexOf(selected[i]);
        if (i < at)
            placeRow(selected[i], at - 1);
    }
}

void OvAssistanter::moveSelectedDown()
{
    if (selected.isEmpty())
        return;
    const int first = layoutView->indexOf(selected.first());
    for (OvVideoInfoDisplay *row : selected)
        layoutView->removeWidget(row);
    for (int i = 0; i < selected.size(); ++i)
        layoutView->insertWidget(qMin(first + 1 + i, layoutView->count()), selected[i]);
}

void OvAssistanter::moveRowUp(OvVideoInfoDisplay *row)
{
    const int at = layoutView->indexOf(row);
    const int position = selected.indexOf(row);
    if ((position >= 0 && position < at) || (position < 0 && at > 0))
        placeRow(row, at - 1);
}

void OvAssistanter::moveRowDown(OvVideoInfoDisplay *row)
{
    placeRow(row, layoutView->indexOf(row) + 1);
}

bool OvAssistanter::askDelete()
{
    return OvTipDlg::question(this, tr("删除"), tr("确定删除转码任务吗？")) == OvTipDlg::Ok;
}

void OvAssistanter::removeRows(const QList<OvVideoInfoDisplay *> &doomed)
{
    bool restart = false;
    for (OvVideoInfoDisplay *row : doomed) {
        layoutView->removeWidget(row);
        selected.removeAll(row);
        thumbnailGetter->removeRow(row);
        restart = dispatch->stopIfCurrent(row) || restart;
        row->hide();
        row->deleteLater();
    }
    updateSelectionButtons();
    if (layoutView->isEmpty())
        stackedWidget->setCurrentIndex(0);
    if (restart)
        dispatch->dispatchNext();
    // The row whose picture was being made may be gone.
    thumbnailGetter->requestNext();
}

void OvAssistanter::deleteSelected()
{
    if (selected.isEmpty() || !askDelete())
        return;
    removeRows(selected);
}

void OvAssistanter::deleteRow(OvVideoInfoDisplay *row)
{
    if (!askDelete())
        return;
    removeRows({row});
}

QStringList OvAssistanter::selectionMenuEntries() const
{
    return {tr("设置"), tr("删除任务"), tr("上移"), tr("下移")};
}

void OvAssistanter::runSelectionMenuEntry(const QString &entry)
{
    if (entry == tr("设置"))
        batchSettings();
    else if (entry == tr("删除任务"))
        deleteSelected();
    else if (entry == tr("上移"))
        moveSelectedUp();
    else if (entry == tr("下移"))
        moveSelectedDown();
}

void OvAssistanter::runSelectionMenu(const QPoint &at)
{
    OvMenu menu(selectionMenuEntries().join(QLatin1Char('-')), this);
    menu.setObjectName(QStringLiteral("selectionMenu"));
    connect(&menu, &OvMenu::clicked, this, &OvAssistanter::runSelectionMenuEntry);
    menu.exec(at);
}

bool OvAssistanter::runParameterDialog(const QString &title, QSharedPointer<TransSingle> *chosen)
{
    auto *form = new OvVideoSet;
    form->setTask(dispatch->defaultTask());
    OvFrameDialog dialog(title, form, OvFrameDialog::Ok | OvFrameDialog::Cancel, this);
    dialog.setMargin(20, 18, 20, 11);
    if (dialog.exec() != OvFrameDialog::Ok)
        return false;
    *chosen = form->task();
    return true;
}

void OvAssistanter::defaultSettings()
{
    QSharedPointer<TransSingle> chosen;
    if (runParameterDialog(tr("默认参数设置"), &chosen))
        dispatch->defaultTask()->copyParams(*chosen);
}

void OvAssistanter::batchSettings()
{
    QSharedPointer<TransSingle> chosen;
    if (selected.isEmpty() || !runParameterDialog(tr("批量参数设置"), &chosen))
        return;
    bool restart = false;
    for (OvVideoInfoDisplay *row : selected)
        restart = row->applyParams(*chosen) || restart;
    if (restart)
        dispatch->dispatchNext();
}

void OvAssistanter::setRunning(bool value)
{
    running = value;
    btnBegin->setText(running ? tr("停止") : tr("开始"));
    OvAssistantStyle::setTextButtonStrip(static_cast<OvUILIB::OvToolButton *>(btnBegin),
                                         running ? QStringLiteral("btn_stopbg_dis_nor_hot_press.png")
                                                 : QStringLiteral("btn_startbg_dis_nor_hot_press.png"),
                                         Qt::white, /*round=*/true);
}

void OvAssistanter::startOrStop()
{
    if (running) {
        setRunning(false);
        dispatch->stop();
        return;
    }
    setRunning(true);
    if (!checkFFMpeg()) {
        OvTipDlg::warning(this, tr("启动失败"), tr("FFMpeg启动失败"));
        setRunning(false);
        return;
    }
    dispatch->start();
}

void OvAssistanter::showWarning(const QString &title, const QString &text)
{
    OvTipDlg::warning(this, title, text);
}

void OvAssistanter::closeEvent(QCloseEvent *event)
{
    if (firstUnfinishedRow()
        && OvTipDlg::question(this, tr("关闭程序"), tr("存在未完成任务，确定关闭？")) != OvTipDlg::Ok) {
        event->ignore();
        return;
    }
    dispatch->stop();
    event->accept();
}

bool OvAssistanter::eventFilter(QObject *watched, QEvent *event)
{
    frameEventFilter(watched, event);
    if ((watched == pageLeft || watched == pageRight)) {
        if (event->type() == QEvent::DragEnter) {
            auto *drag = static_cast<QDragEnterEvent *>(event);
            if (drag->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
                drag->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            addDropped(drop->mimeData()->urls());
            drop->acceptProposedAction();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto *row = qobject_cast<OvVideoInfoDisplay *>(watched)) {
            auto *press = static_cast<QMouseEvent *>(event);
            if (press->button() == Qt::RightButton && selected.contains(row) && selected.size() >= 2) {
                // Several rows: the window's menu, without the row's own.
                runSelectionMenu(press->globalPos());
                return true;
            }
            pressRow(row, press->modifiers());
        }
    }
    return QWidget::eventFilter(watched, event);
}

