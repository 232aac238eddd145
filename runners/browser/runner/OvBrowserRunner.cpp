#include "runner/OvBrowserRunner.h"

#include "dialogs/OvTipDlg.h"
#include "office/shared/OvOfficeLogger.h"
#include "runner/ButtonStrips.h"
#include "runner/OvPageSizeText.h"
#include "runner/UrlLineEdit.h"
#include "runner/TabWidget.h"
#include "runner/WebView.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"
#include "windowfilters/BorderAdjustFilter.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDesktopWidget>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyle>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStringListModel>
#include <QVBoxLayout>

bool &standAloneMode()
{
    static bool standAlone = false;
    return standAlone;
}

namespace {

const QString picturePath = QStringLiteral(":/dialog/Resources/dialog/%1");

OvUILIB::OvToolButton *makeToolButton(QWidget *parent, const char *name, int side, const QString &text)
{
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(side, side);
    button->setText(text);
    return button;
}

} // namespace

OvBrowserRunner::OvBrowserRunner(const st_WebPageParam &params, QWidget *parent)
    : QWidget(parent), frameMemory(params.memoryKey)
{
    setupForm();
    if (browserKitAvailable()) {
        defaultMode->setCurrentIndex(params.secondEngine ? 1 : 0);
        tabWidget->setDefaultViewType(params.secondEngine ? 2 : 1);
    } else {
        defaultMode->setCurrentIndex(0);
        defaultMode->hide();
        tabWidget->setDefaultViewType(1);
    }
    if (standAloneMode())
        setWindowFlags(Qt::FramelessWindowHint);
    else
        setWindowFlags(Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    applyParams(params);
    createFrameMemory();
    connectSignals();
}

OvBrowserRunner::~OvBrowserRunner() = default;

void OvBrowserRunner::setupForm()
{
    setObjectName(QStringLiteral("OvBrowserRunnerClass"));
    setWindowTitle(QStringLiteral("OvBrowserRunner"));
    resize(957, 635);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeTitleBar());
    layout->addWidget(makeHeader());
    tabWidget = new TabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->setFrameWanted([this] { return frameMemory.frameWanted(); });
    layout->addWidget(tabWidget, 1);
}

QWidget *OvBrowserRunner::makeTitleBar()
{
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("widget"));
    bar->setFixedHeight(32);
    bar->setStyleSheet(QStringLiteral("background-color: rgb(52, 114, 194);"));
    auto *row = new QHBoxLayout(bar);
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setSpacing(15);
    row->setContentsMargins(10, 0, 15, 0);
    titleLabel = new QLabel(QCoreApplication::translate("OvBrowserRunnerClass", "网站编辑"), bar);
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    row->addWidget(titleLabel);
    row->addStretch(1);
    maxButton = makeToolButton(bar, "max", 24, QString());
    OvUILIB::setCheckImageFiles(maxButton, picturePath.arg("btn_zuidahua_dis_nor_hot_pre.png"),
                                picturePath.arg("btn_huanyuan_dis_nor_hot_pre.png"));
    okButton = makeToolButton(bar, "ok", 24, QString());
    OvUILIB::setButtonImageFile(okButton, picturePath.arg("btn_close_dis_nor_hot_pre.png"));
    row->addWidget(maxButton);
    row->addWidget(okButton);
    return bar;
}

QWidget *OvBrowserRunner::makeHeader()
{
    auto *header = new QFrame(this);
    header->setObjectName(QStringLiteral("header"));
    header->setFixedHeight(38);
    auto *row = new QHBoxLayout(header);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(15);
    row->setContentsMargins(10, 0, 15, 0);
    backButton = makeToolButton(header, "back", 20, QStringLiteral("back"));
    OvUILIB::setButtonImage(backButton, styleIconStrip(QStyle::SP_ArrowBack, 20));
    forwardButton = makeToolButton(header, "forward", 20, QStringLiteral("forward"));
    OvUILIB::setButtonImage(forwardButton, styleIconStrip(QStyle::SP_ArrowForward, 20));
    urlEdit = new UrlLineEdit(header);
    urlEdit->setObjectName(QStringLiteral("urlEdit"));
    urlEdit->setFixedHeight(28);
    reloadButton = makeToolButton(header, "reload", 20, QStringLiteral("reload"));
    OvUILIB::setButtonImage(reloadButton, styleIconStrip(QStyle::SP_BrowserReload, 20));
    auto *label = new QLabel(QCoreApplication::translate("OvBrowserRunnerClass", "网页尺寸"), header);
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    sizeBox = new QComboBox(header);
    sizeBox->setObjectName(QStringLiteral("comboBox"));
    sizeBox->setEditable(true);
    sizeBox->setMaximumWidth(100);
    sizeBox->addItems(OvPageSizeText::choices());
    sizeBox->setCurrentText(OvPageSizeText::choices().first());
    defaultMode = new QComboBox(header);
    defaultMode->setObjectName(QStringLiteral("defaultMode"));
    defaultMode->setMaximumWidth(90);
    defaultMode->addItems({QStringLiteral("QtWebEngine"), QStringLiteral("Chrome")});
    toolButton = new QPushButton(QStringLiteral("TOOL"), header);
    toolButton->setObjectName(QStringLiteral("btn_Tool"));
    toolButton->setFixedWidth(40);
    toolButton->setStyleSheet(QStringLiteral("background-color: rgb(0, 112, 168);"));
    for (QWidget *widget : std::initializer_list<QWidget *>{backButton, forwardButton, urlEdit, reloadButton, label,
                                                             sizeBox, defaultMode, toolButton})
        row->addWidget(widget);
    return header;
}

void OvBrowserRunner::applyParams(const st_WebPageParam &params)
{
    QList<QWidget *> views;
    for (int i = 0; i < tabWidget->count(); ++i)
        views << tabWidget->widget(i);
    tabWidget->clear();
    qDeleteAll(views);

    QSize windowSize = params.viewRect.size();
    if (params.maximized) {
        if (QScreen *screen = QGuiApplication::screenAt(QPoint(1, 1)))
            windowSize = screen->size();
    }
    const QSize page = clampedPageSize(params.pageSize);
    tabWidget->setPageSize(page);
    resize(windowSize);
    sizeBox->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*\\*\\d*")), sizeBox));
    {
        const QSignalBlocker quiet(sizeBox);
        sizeBox->setCurrentText(OvPageSizeText::format(page));
    }
    if (!params.hidden)
        maxButton->setChecked(params.maximized);
    for (const QString &address : params.addresses) {
        if (WebView *view = tabWidget->createTab())
            view->load(address);
    }
    const int current = params.addresses.indexOf(params.currentAddress);
    if (current >= 0)
        tabWidget->setCurrentIndex(current);
    setOnScreen(!params.hidden);
}

st_WebPageParam OvBrowserRunner::currentParams() const
{
    st_WebPageParam params;
    params.maximized = maxButton->isChecked();
    params.viewRect = QRect(QPoint(0, 0), size());
    params.pageSize = pageSize();
    params.hidden = true;
    params.currentAddress = tabWidget->currentUrl();
    params.addresses = tabWidget->tabUrls();
    params.secondEngine = defaultMode->currentIndex() == 1;
    return params;
}

void OvBrowserRunner::setOnScreen(bool on)
{
    parked = !on;
    setProperty("parked", parked);
    if (!on) {
        move(parkedPosition, parkedPosition);
        OvOfficeLogger::log("hide");
        return;
    }
    if (maxButton->isChecked()) {
        move(0, 0);
        showMaximized();
    } else {
        const QRect screen = QApplication::desktop()->screenGeometry(0);
        move(QRect(0, 0, screen.width(), screen.height()).center() - rect().center());
    }
    OvOfficeLogger::log("show");
}

void OvBrowserRunner::loadUrl(const QUrl &url)
{
    if (WebView *view = tabWidget->currentView())
        view->load(url.toString());
}

QUrl OvBrowserRunner::currentUrl() const
{
    return QUrl(tabWidget->currentUrl());
}

QString OvBrowserRunner::title() const
{
    WebView *view = tabWidget->currentView();
    return view ? view->title() : QString();
}

QSize OvBrowserRunner::pageSize() const
{
    return tabWidget->pageSize();
}

bool OvBrowserRunner::isMuted() const
{
    WebView *view = tabWidget->currentView();
    return view ? view->isAudioMuted() : true;
}

void OvBrowserRunner::setMuted(bool muted)
{
    if (WebView *view = tabWidget->currentView())
        view->setAudioMuted(muted);
}

bool OvBrowserRunner::kitView() const
{
    return tabWidget->defaultViewType() == 2;
}

void OvBrowserRunner::createFrameMemory()
{
    if (!frameMemory.create()) {
        // Shown in the window, which the setting phase brings on screen.
        titleLabel->setText(frameMemory.error());
        OvOfficeLogger::log("frame memory:", frameMemory.error());
        return;
    }
    frameMemory.writeFirst(pageSize(), kitView(), [this](uchar *buffer) { tabWidget->fillFrame(buffer); });
}

void OvBrowserRunner::writeWholeFrame()
{
    writeFrame();
}

void OvBrowserRunner::writeFrame()
{
    frameMemory.writeWhole(pageSize(), kitView(), [this](uchar *buffer) { tabWidget->fillFrame(buffer); });
    retryOwedFrame();
}

void OvBrowserRunner::writeRegion(const QPoint &point, const QImage &image)
{
    frameMemory.writeRegion(pageSize(), kitView(), point, image, [this](uchar *buffer) { tabWidget->fillFrame(buffer); });
    retryOwedFrame();
}

void OvBrowserRunner::retryOwedFrame()
{
    // Views ask for frames only when their page changes: a frame dropped
    // while the main program held both buffers is written once one is free.
    if (frameMemory.wholeOwed() && !owedFrameRetry.isActive())
        owedFrameRetry.start();
}

void OvBrowserRunner::onPageSizeText(const QString &text)
{
    QSize size;
    switch (OvPageSizeText::parse(text, &size)) {
    case OvPageSizeText::Ignored:
        return;
    case OvPageSizeText::TooLarge:
        OvTipDlg::information(QApplication::activeWindow(), tr("提示"),
                              tr("网站分辨率不能大于%1X%2!").arg(BrowserFrameHeader::maxWidth).arg(BrowserFrameHeader::maxHeight),
                              OvFrameDialog::Ok);
        return;
    case OvPageSizeText::Accepted:
        tabWidget->setPageSize(size);
        writeFrame();
        return;
    }
}

void OvBrowserRunner::onEngineChanged(int index)
{
    tabWidget->setDefaultViewType(index + 1);
    const QString address = tabWidget->currentUrl();
    tabWidget->removeCurrentTab();
    tabWidget->createTab();
    tabWidget->setUrl(QUrl(address));
}

void OvBrowserRunner::onTabLoadFinished(bool success)
{
    WebView *view = tabWidget->currentView();
    if (!view)
        return;
    // The frame memory gets the loaded page too: a view that drew it asks
    // for no further frame until the page changes.
    writeFrame();
    QImage picture(pageSize(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    view->renderTo(picture.bits());
    emit loadFinished(success, picture);
}

void OvBrowserRunner::onCurrentViewChanged(WebView *view)
{
    if (shownView && shownView != view)
        shownView->setAudioMuted(true);
    shownView = view;
    writeFrame();
    if (view)
        view->setAudioMuted(false);
}

void OvBrowserRunner::lineEditReturnPressed()
{
    if (WebView *view = tabWidget->currentView())
        view->load(QUrl::fromUserInput(urlEdit->lineEdit()->text()).toString());
}

void OvBrowserRunner::vebViewChanged(const QUrl &url)
{
    if (!url.isValid() || history.contains(url.toString()))
        return;
    history << url.toString();
    QLineEdit *edit = urlEdit->lineEdit();
    auto *completer = new QCompleter(history, edit);
    completer->setFilterMode(Qt::MatchContains);
    auto *popup = new QListView;
    popup->setUniformItemSizes(true);
    popup->setStyleSheet(QStringLiteral("QListView{color:#eeeeee; outline:none; border:1px solid darkgray;"
                                        " background:rgb(80,80,83); selection-background-color:rgb(55,143,252);}"));
    completer->setPopup(popup);
    if (QCompleter *old = edit->completer())
        old->deleteLater();
    edit->setCompleter(completer);
}

void OvBrowserRunner::connectSignals()
{
    shownView = tabWidget->currentView();
    connect(backButton, &QPushButton::clicked, tabWidget, &TabWidget::back);
    connect(forwardButton, &QPushButton::clicked, tabWidget, &TabWidget::forward);
    connect(reloadButton, &QPushButton::clicked, tabWidget, &TabWidget::reload);
    connect(maxButton, &QPushButton::toggled, this, [this](bool on) { on ? showMaximized() : showNormal(); });
    installEventFilter(this);
    connect(okButton, &QPushButton::clicked, this, &OvBrowserRunner::settingDone);
    connect(toolButton, &QPushButton::clicked, tabWidget, &TabWidget::showDevTools);
    toolButton->hide();
    new BorderAdjustFilter(this, findChild<QWidget *>(QStringLiteral("widget")));
    connect(tabWidget, &TabWidget::favIconChanged, this, &OvBrowserRunner::iconChanged);
    connect(tabWidget, &TabWidget::currentViewChanged, this, &OvBrowserRunner::onCurrentViewChanged);
    connect(tabWidget, &TabWidget::currentViewChanged, this, [this] { writeFrame(); });
    connect(tabWidget, &TabWidget::totalUpdate, this, [this] { writeFrame(); });
    connect(tabWidget, &TabWidget::viewUpdate, this,
            [this](int x, int y, const QImage &image) { writeRegion(QPoint(x, y), image); });
    owedFrameRetry.setSingleShot(true);
    owedFrameRetry.setInterval(owedFrameInterval);
    connect(&owedFrameRetry, &QTimer::timeout, this, [this] { writeFrame(); });
    connect(tabWidget, &TabWidget::loadFinished, this, &OvBrowserRunner::onTabLoadFinished);
    connect(tabWidget, &TabWidget::urlChanged, this, &OvBrowserRunner::vebViewChanged);
    urlEdit->setTabWidget(tabWidget);
    connect(urlEdit->lineEdit(), &QLineEdit::returnPressed, this, &OvBrowserRunner::lineEditReturnPressed);
    connect(sizeBox, &QComboBox::currentTextChanged, this, &OvBrowserRunner::onPageSizeText);
    connect(defaultMode, qOverload<int>(&QComboBox::currentIndexChanged), this, &OvBrowserRunner::onEngineChanged);
}

bool OvBrowserRunner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::WindowStateChange) {
        const QSignalBlocker quiet(maxButton);
        maxButton->setChecked(isMaximized());
    }
    return QWidget::eventFilter(watched, event);
}
