#include "window/OvAssistanter.h"

#include "engine/FFMpegVersionProbe.h"
#include "engine/OvAssistantLog.h"
#include "engine/OvTransDispatch.h"
#include "invoker/OvThreadHelper.h"
#include "window/OvAssistantStyle.h"
#include "window/OvFrameDialog.h"
#include "window/OvFrameHitTest.h"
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
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kHeadHeight = 40;
constexpr int kBorder = 6;

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, QSize size)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(size);
    return button;
}

} // namespace

OvAssistanter::OvAssistanter(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , thumbnailGetter(new OvThumbnailGetter)
    , dispatch(OvTransDispatch::instance())
{
    setObjectName(QStringLiteral("OvAssistanterClass"));
    setWindowTitle(QStringLiteral("OvAssistanter"));
    setStyleSheet(OvAssistantStyle::styleSheet());
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    buildHead(layout);
    buildControls(layout);
    buildPages(layout);
    resize(910, 560);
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
    head = new QWidget(this);
    head->setObjectName(QStringLiteral("frame_head"));
    head->setFixedHeight(kHeadHeight);
    head->setAttribute(Qt::WA_StyledBackground);
    head->setMouseTracking(true);
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(12, 0, 9, 0);
    auto *logo = new QLabel(QStringLiteral("Orvane"), head);
    logo->setStyleSheet(QStringLiteral("font:16px Arial;color:white;"));
    auto *title = new QLabel(tr("转码助手"), head);
    title->setStyleSheet(QStringLiteral("font-size:13px;color:white;"));
    row->addWidget(logo);
    row->addSpacing(12);
    row->addWidget(title);
    row->addStretch();
    auto *minimise = makeButton(head, "btn_Minu", QStringLiteral("–"), {24, 24});
    auto *maximise = makeButton(head, "btn_Max", QStringLiteral("□"), {24, 24});
    auto *close = makeButton(head, "btn_Close", QStringLiteral("×"), {24, 24});
    auto *defaults = makeButton(head, "btn_Setting", QStringLiteral("⚙"), {24, 24});
    defaults->setToolTip(tr("默认参数设置"));
    connect(defaults, &QPushButton::clicked, this, &OvAssistanter::defaultSettings);
    maximise->setCheckable(true);
    row->addWidget(defaults);
    for (QPushButton *button : {minimise, maximise, close}) {
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
    }
    connect(minimise, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(maximise, &QPushButton::toggled, this, [this](bool on) { on ? showMaximized() : showNormal(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    head->installEventFilter(this);
    layout->addWidget(head);
}

void OvAssistanter::buildControls(QVBoxLayout *layout)
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("frame_Control"));
    bar->setFixedHeight(60);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(35, 0, 30, 0);
    row->setSpacing(9);
    auto *add = makeButton(bar, "btn_addFile", tr("添加文件"), {74, 22});
    auto *settings = makeButton(bar, "btn_setFile", tr("设置"), {74, 22});
    auto *up = makeButton(bar, "btn_moveUp", tr("上移"), {74, 22});
    auto *down = makeButton(bar, "btn_moveDown", tr("下移"), {74, 22});
    auto *remove = makeButton(bar, "btn_delete", tr("删除"), {74, 22});
    btnBegin = makeButton(bar, "btn_begin", tr("开始"), {52, 42});
    btnBegin->setStyleSheet(QStringLiteral("QPushButton{border-radius:21px;color:#ffffff;background:#514464;}"));
    for (QPushButton *button : {add, settings, up, down, remove}) {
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
}

void OvAssistanter::buildPages(QVBoxLayout *layout)
{
    stackedWidget = new QStackedWidget(this);
    pageLeft = new QWidget(stackedWidget);
    pageLeft->setObjectName(QStringLiteral("pageLeft"));
    auto *empty = new QVBoxLayout(pageLeft);
    auto *nothing = new QLabel(tr("空空如也！"), pageLeft);
    auto *noTasks = new QLabel(tr("还没有要转码的任务"), pageLeft);
    for (QLabel *text : {nothing, noTasks}) {
        text->setStyleSheet(QStringLiteral("color:rgb(124,135,160);"));
        text->setAlignment(Qt::AlignCenter);
    }
    empty->addStretch();
    empty->addWidget(nothing);
    empty->addWidget(noTasks);
    empty->addStretch();

    pageRight = new QWidget(stackedWidget);
    pageRight->setObjectName(QStringLiteral("pageRight"));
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
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget(scroll);
    contents->setObjectName(QStringLiteral("transContents"));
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
    OvFrameDialog dialog(this, title, true);
    dialog.setBody(form);
    dialog.setMargin(20, 18, 20, 11);
    if (dialog.exec() != OvFrameDialog::kOk)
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
    if (watched == head && event->type() == QEvent::MouseButtonDblClick) {
        button("btn_Max")->toggle();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

int OvAssistanter::edgesAt(const QPoint &point) const
{
    return isMaximized() ? 0 : OvFrameHitTest::edges(size(), point, kBorder);
}

void OvAssistanter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressGlobal = event->globalPos();
    pressGeometry = geometry();
    dragEdges = edgesAt(event->pos());
    draggingHead = !dragEdges && event->pos().y() < kHeadHeight;
    if (!draggingHead && !dragEdges)
        clearSelection();
}

void OvAssistanter::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        setCursor(OvFrameHitTest::cursorFor(edgesAt(event->pos())));
        return;
    }
    const QPoint moved = event->globalPos() - pressGlobal;
    if (draggingHead) {
        if (isMaximized()) {
            // Back to the normal size under the pointer, at the same relative grab.
            const QRect restored =
                OvFrameHitTest::restoredGeometry(geometry(), normalGeometry().size(), event->globalPos());
            QSignalBlocker quiet(button("btn_Max"));
            button("btn_Max")->setChecked(false);
            showNormal();
            pressGeometry = restored;
            pressGlobal = event->globalPos();
        }
        setGeometry(pressGeometry.translated(moved));
        return;
    }
    if (!dragEdges)
        return;
    QRect area = pressGeometry;
    if (dragEdges & 1)
        area.setLeft(qMin(area.left() + moved.x(), area.right() - 200));
    if (dragEdges & 2)
        area.setRight(qMax(area.right() + moved.x(), area.left() + 200));
    if (dragEdges & 4)
        area.setTop(qMin(area.top() + moved.y(), area.bottom() - 150));
    if (dragEdges & 8)
        area.setBottom(qMax(area.bottom() + moved.y(), area.top() + 150));
    setGeometry(area);
}

void OvAssistanter::mouseReleaseEvent(QMouseEvent *event)
{
    draggingHead = false;
    dragEdges = 0;
    QWidget::mouseReleaseEvent(event);
}

void OvAssistanter::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->pos().y() < kHeadHeight)
        button("btn_Max")->toggle();
}

void OvAssistanter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor("#080a1e"));
    painter.setPen(QColor("#7d8ca9"));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.fillRect(QRect(1, 1, width() - 2, kHeadHeight), QColor("#14172e"));
}
