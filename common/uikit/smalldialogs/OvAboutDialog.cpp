#include "smalldialogs/OvAboutDialog.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvProductInfo.h"
#include "smalldialogs/OvUpdateService.h"
#include "widgetart/OvWidgetArt.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QFileInfo>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

OvAboutDialog::OvAboutDialog(QWidget *parent) : OvDialogContentBase(parent)
{
    OvWidgetArt::ensureLoaded();
    setObjectName(QStringLiteral("OvAboutDialog"));
    setWindowTitle(QStringLiteral("OvAboutDialog"));
    resize(640, 458);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setStyleSheet(QStringLiteral("color:rgb(200,201,201);\nfont:15px '微软雅黑';"));
    const OvProductInfo &info = OvProductInfo::current();

    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("label"));
    picture->setGeometry(0, 0, 640, 321);
    picture->setPixmap(QPixmap(QStringLiteral(":/help/Resources/help/about_zh_cn.png")));
    auto *maker = new QLabel(info.makerName, this);
    maker->setObjectName(QStringLiteral("label_3"));
    maker->setGeometry(50, 386, 421, 30);
    auto *legal = new QLabel(info.legalNotice, this);
    legal->setObjectName(QStringLiteral("label_4"));
    legal->setGeometry(50, 413, 441, 31);
    confirm = new OvUILIB::OvToolButton(this);
    confirm->setObjectName(QStringLiteral("pushButton_2"));
    confirm->setGeometry(507, 411, 60, 26);
    confirm->setFixedSize(60, 26);
    confirm->setText(tr("确定"));
    auto *versionTitle = new QLabel(tr("版本号："), this);
    versionTitle->setObjectName(QStringLiteral("label_2"));
    versionTitle->setGeometry(52, 330, 60, 20);
    QFont titleFont(QStringLiteral("微软雅黑"));
    titleFont.setWeight(QFont::Normal);
    titleFont.setItalic(false);
    versionTitle->setFont(titleFont);
    version = new QLabel(info.version, this);
    version->setObjectName(QStringLiteral("label_5"));
    version->setGeometry(110, 330, 91, 20);
    checkButton = new QPushButton(tr("检查更新"), this);
    checkButton->setObjectName(QStringLiteral("pushButton"));
    checkButton->setGeometry(205, 330, 75, 25);
    checkButton->setStyleSheet(QStringLiteral("color:rgb(255,255,255);\nfont:12px '微软雅黑';padding:0px 8px;"));
    fitVersionRow(versionTitle);
    // Where the log files are, to be copied into a file manager or a mail.
    const OvConfiger *settings = OvConfiger::instance();
    const QString logFolder = settings ? settings->getDefaultMsgLogPath() : QString();
    auto *logTitle = new QLabel(tr("日志文件夹："), this);
    logTitle->setObjectName(QStringLiteral("labelLogPathTitle"));
    logTitle->setStyleSheet(QStringLiteral("font:12px '微软雅黑';"));
    logTitle->ensurePolished();
    logTitle->setGeometry(52, 360, logTitle->sizeHint().width(), 22);
    logPath = new QLineEdit(logFolder, this);
    logPath->setObjectName(QStringLiteral("editLogPath"));
    logPath->setReadOnly(true);
    logPath->setCursorPosition(0);
    logPath->setFocusPolicy(Qt::ClickFocus);
    logPath->setStyleSheet(QStringLiteral("font:12px '微软雅黑';"));
    const int pathLeft = logTitle->geometry().right() + 6;
    logPath->setGeometry(pathLeft, 358, 588 - pathLeft, 24);

    OvUILIB::setImagePainters(confirm, QImage(QStringLiteral(":/dialog/Resources/dialog/btn_confirm_dis_nor_hot_pre.png")),
                              OvUILIB::ImageDrawer(), OvUILIB::TextDrawer());
    connect(confirm, &QPushButton::clicked, this, &OvAboutDialog::ok);
    connect(checkButton, &QPushButton::clicked, this, &OvAboutDialog::update);
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->subscribe(this, OvUpdateMessages::kCheckEnded);

    const QString localPicture = info.aboutImagePath ? info.aboutImagePath() : QString();
    if (!localPicture.isEmpty() && QFileInfo::exists(localPicture)) {
        const QPixmap translated(localPicture);
        if (!translated.isNull())
            picture->setPixmap(translated);
    }
}

void OvAboutDialog::fitVersionRow(QLabel *versionTitle)
{
    // The row keeps its left edge and spacing; each part is as wide as its
    // text needs in the current language.
    const int gap = 5;
    int x = versionTitle->x();
    for (QWidget *part : {static_cast<QWidget *>(versionTitle), static_cast<QWidget *>(version),
                          static_cast<QWidget *>(checkButton)}) {
        part->ensurePolished();
        const int width = std::max(part->sizeHint().width(), part->width());
        part->setGeometry(x, part->y(), width, part->height());
        x += width + gap;
    }
}

OvAboutDialog::~OvAboutDialog()
{
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
}

void OvAboutDialog::ok()
{
    done(0x4000);
}

void OvAboutDialog::update()
{
    checkButton->setEnabled(false);
    if (OvUpdateService *service = OvUpdateService::instance())
        service->checkForUpdate(0);
    else
        checkButton->setEnabled(true);  // nothing can answer, so nothing to wait for
}

void OvAboutDialog::customEvent(QEvent *event)
{
    if (event->type() == OvUpdateMessages::kCheckEnded)
        checkButton->setEnabled(true);
}
