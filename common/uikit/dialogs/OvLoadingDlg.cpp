#include "dialogs/OvLoadingDlg.h"

#include "style/OvUikitResources.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QSpacerItem>

namespace {

OvLoadingDlg::WindowLocator &mainWindowLocator()
{
    static OvLoadingDlg::WindowLocator locator;
    return locator;
}

} // namespace

OvLoadingDlg::OvLoadingDlg(QWidget *parent) : QDialog(parent)
{
    OvUikitResources::ensureLoaded();
    setupUi();
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    movie = new QMovie(QStringLiteral(":/dialog/Resources/dialog/loading.gif"), QByteArray(), this);
    labelGif->setMovie(movie);
    movie->start();
}

OvLoadingDlg::~OvLoadingDlg() = default;

void OvLoadingDlg::setupUi()
{
    setObjectName(QStringLiteral("OvLoadingDlg"));
    resize(915, 573);
    setWindowTitle(QString());

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);

    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setMinimumSize(300, 100);
    frame->setMaximumSize(300, 150);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QStringLiteral("QFrame#frame{border:2px solid #2687fe;background:rgb(0, 0, 0);}"));
    grid->addWidget(frame, 1, 1);

    auto *inner = new QGridLayout(frame);
    inner->setObjectName(QStringLiteral("gridLayout_2"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    labelGif = new QLabel(frame);
    labelGif->setObjectName(QStringLiteral("labelGif"));
    labelGif->setFixedSize(80, 21);
    row->addWidget(labelGif);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    inner->addLayout(row, 1, 0);
    label = new QLabel(frame);
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    label->setFixedHeight(50);
    label->setStyleSheet(QStringLiteral("background:transparent;\nfont: 75 16px \"微软雅黑\";\ncolor:rgb(255, 255, 255);"));
    label->setAlignment(Qt::AlignCenter);
    label->setText(tr("工程文件加载中..."));
    inner->addWidget(label, 2, 0);
    inner->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Fixed), 3, 0);
}

void OvLoadingDlg::setMainWindowLocator(const WindowLocator &locator)
{
    mainWindowLocator() = locator;
}

QWidget *OvLoadingDlg::mainWindow() const
{
    if (mainWindowLocator())
        return mainWindowLocator()();
    return parentWidget() ? parentWidget()->window() : nullptr;
}

void OvLoadingDlg::setText(const QString &text)
{
    label->setText(text);
}

QString OvLoadingDlg::text() const
{
    return label->text();
}

void OvLoadingDlg::showLoading()
{
    if (movie->state() == QMovie::Paused)
        movie->setPaused(false);
    else if (movie->state() == QMovie::NotRunning)
        movie->start();
    if (QWidget *main = mainWindow())
        setGeometry(main->frameGeometry());
    show();
}

void OvLoadingDlg::hideLoading()
{
    hide();
    movie->setPaused(true);
}

void OvLoadingDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, veilAlpha));
}
