#include "shell/OrvaneWindow.h"

#include "shell/IOrvaneHostContext.h"
#include "shell/IOrvaneHostObject.h"
#include "shell/OrvaneApplication.h"
#include "shell/OrvaneDllProvider.h"
#include "shell/OvExitWatchdog.h"
#include "shell/OvLanguageManager.h"
#include "shell/OvLogCategories.h"
#include "shell/OvShellMessageIds.h"
#include "shell/OvShellStyleSheets.h"
#include "shell/OvShortCutManager.h"
#include "shell/OvStartupHooks.h"
#include "shell/OvUpdateManager.h"
#include "shell/OvUSBDeviceManger.h"

#include "msgbus/OvStringDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <atomic>

namespace {
std::atomic<OrvaneWindow *> madeWindow{nullptr};

bool isDisplayStation()
{
    OrvaneApplication *app = OrvaneApplication::current();
    return app && app->isDisplayVariant();
}
}

OrvaneWindow::OrvaneWindow()
{
    madeWindow.store(this);
    setObjectName(QStringLiteral("OrvaneWindow"));
    buildForm();
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->subscribe(this, OvShellMsg::OpenProjectFile);
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installNativeEventFilter(OvUSBDeviceManger::instance());
}

OrvaneWindow::~OrvaneWindow()
{
    OrvaneWindow *self = this;
    madeWindow.compare_exchange_strong(self, nullptr);
}

OrvaneWindow *OrvaneWindow::current()
{
    return madeWindow.load();
}

void OrvaneWindow::buildForm()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    header = new QWidget(central);
    header->setObjectName(QStringLiteral("header"));
    header->setFixedHeight(40);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(8, 0, 0, 0);
    auto *logo = new QLabel(header);
    logo->setObjectName(QStringLiteral("logoLabel"));
    const QString logoPath = OvLanguageManager::instance()->logoPath();
    IOrvaneHostContext *context = OrvaneDllProvider::instance()->hostContext();
    const QImage hostLogo = context ? context->programLogo() : QImage();
    // The language's logo first (it carries the name in that language), the
    // host's own logo otherwise.
    const QPixmap languageLogo(logoPath);
    logo->setPixmap(!languageLogo.isNull() ? languageLogo : QPixmap::fromImage(hostLogo));
    // The logo carries the product's name; the title strip names it in words
    // only when there is no logo.
    const QString product = context ? context->productName() : QStringLiteral("Orvane");
    setWindowTitle(product);
    auto *title = new QLabel(header);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setText(product);
    title->setVisible(logo->pixmap() == nullptr || logo->pixmap()->isNull());
    auto *version = new QLabel(tr("版本：%1").arg(OvUpdateManager::programVersion), header);
    version->setObjectName(QStringLiteral("versionLabel"));
    headerRow->addWidget(logo);
    headerRow->addWidget(title);
    headerRow->addStretch(1);
    headerRow->addWidget(version);

    stackedWidget = new QStackedWidget(central);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));

    bottom = new QWidget(central);
    bottom->setObjectName(QStringLiteral("bottom"));
    bottom->setFixedHeight(28);
    auto *bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    statusLabel = new QLabel(tr("就绪"), bottom);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    bottomRow->addWidget(statusLabel);
    bottomRow->addStretch(1);

    column->addWidget(header);
    column->addWidget(stackedWidget, 1);
    column->addWidget(bottom);
    setCentralWidget(central);
    applyStyleSheet(OvStyleSheet::WindowOrvane, this);
}

void OrvaneWindow::placeWorkPage()
{
    IOrvaneHostObject *host = OrvaneDllProvider::instance()->hostObject();
    page = host ? host->workPage(this) : nullptr;
    if (isDisplayStation()) {
        header->hide();
        bottom->hide();
    }
    if (page) {
        page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        stackedWidget->addWidget(page);
        stackedWidget->setCurrentWidget(page);
    } else {
        qCWarning(orvaneCategory) << "The host gave no work page";
    }
}

void OrvaneWindow::restoreGeometry()
{
    if (isDisplayStation()) {
        showFullScreen();
        return;
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1600, 900);
    const QSize size(available.width() * 4 / 5, available.height() * 4 / 5);
    setGeometry(QRect(available.center() - QPoint(size.width() / 2, size.height() / 2), size));
    show();
}

void OrvaneWindow::initialize()
{
    if (initialized)
        return;
    initialized = true;
    placeWorkPage();
    OvShortCutManager::instance()->setReceiver(centralWidget());
    windowInitHooks().run();
    restoreGeometry();
    OvShortCutManager::instance()->refreshEnabled();
    qCInfo(orvaneCategory) << "Main window initialised";
}

void OrvaneWindow::closeEvent(QCloseEvent *event)
{
    if (!closing) {
        closing = true;
        if (OrvaneApplication *app = OrvaneApplication::current())
            app->closeServers();
        OvExitWatchdog::instance().arm();
    }
    QMainWindow::closeEvent(event);
}

void OrvaneWindow::customEvent(QEvent *event)
{
    if (int(event->type()) != OvShellMsg::OpenProjectFile)
        return QMainWindow::customEvent(event);
    auto *text = dynamic_cast<OvStringDataEvent *>(event);
    if (!text)
        return;
    const QString path = QString::fromUtf8(text->text());
    qCInfo(orvaneCategory).noquote() << "Open project requested:" << path;
    statusLabel->setText(path);
    emit projectOpenRequested(path);
}
