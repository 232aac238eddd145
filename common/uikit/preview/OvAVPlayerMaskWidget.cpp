#include "preview/OvAVPlayerMaskWidget.h"

#include "widgetart/OvWidgetArt.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace OvUILIB {

namespace {
const char *const kMaskStyle =
    "QWidget#OvAVPlayerMaskWidget{background:transparent;}\n"
    "QFrame#alphaFrame{background:rgba(0, 0, 0, 100);}\n"
    "QFrame#faildFrame{background:#000000;}\n"
    "QFrame#frameFaildImg{border-image:url(:/display/Resources/display/img_failfile.png);}\n"
    "QPushButton{border:3px solid #ffffff;border-radius:4px;background:transparent;font-weight:75;"
    "font-size:32px;font-family:\"微软雅黑\";color:#ffffff;}\n"
    "QPushButton:pressed{border:none;background:#5d968d;}\n"
    "QPushButton#btnReplay,QPushButton#btnBack2{border:none;background:#86aca6;}\n"
    "QPushButton#btnReplay:pressed,QPushButton#btnBack2:pressed{background:#5d968d;}\n"
    "QLabel#label_failed{font-size:32px;font-family:\"微软雅黑\";font-weight:75;color:#999999;}";
}

OvAVPlayerMaskWidget::OvAVPlayerMaskWidget(QWidget *parent) : QWidget(parent)
{
    OvWidgetArt::ensureLoaded();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvAVPlayerMaskWidget"));
    resize(1091, 674);
    setStyleSheet(QString::fromUtf8(kMaskStyle));
    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setContentsMargins(0, 0, 0, 0);
    auto *alpha = new QFrame(this);
    alpha->setObjectName(QStringLiteral("alphaFrame"));
    vertical->addWidget(alpha);
    auto *vertical2 = new QVBoxLayout(alpha);
    vertical2->setObjectName(QStringLiteral("verticalLayout_2"));
    stack = new QStackedWidget(alpha);
    stack->setObjectName(QStringLiteral("stackedWidget"));
    vertical2->addWidget(stack);

    auto button = [](QWidget *parent, const char *name, const char *text) {
        auto *b = new QPushButton(tr(text), parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(200, 60);
        return b;
    };
    pageReplay = new QWidget;
    pageReplay->setObjectName(QStringLiteral("page_replay"));
    auto *vertical3 = new QVBoxLayout(pageReplay);
    vertical3->setObjectName(QStringLiteral("verticalLayout_3"));
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    btnReplay = button(pageReplay, "btnReplay", QT_TR_NOOP("重播"));
    btnBack = button(pageReplay, "btnBack", QT_TR_NOOP("返回"));
    row->addStretch();
    row->addWidget(btnReplay);
    row->addSpacing(80);
    row->addWidget(btnBack);
    row->addStretch();
    vertical3->addStretch();
    vertical3->addLayout(row);
    vertical3->addStretch();

    pageFail = new QWidget;
    pageFail->setObjectName(QStringLiteral("page_fail"));
    auto *vertical4 = new QVBoxLayout(pageFail);
    vertical4->setObjectName(QStringLiteral("verticalLayout_4"));
    auto *failFrame = new QFrame(pageFail);
    failFrame->setObjectName(QStringLiteral("faildFrame"));
    vertical4->addWidget(failFrame);
    auto *grid = new QGridLayout(failFrame);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    auto *image = new QFrame(failFrame);
    image->setObjectName(QStringLiteral("frameFaildImg"));
    image->setMaximumSize(920, 578);
    image->setMinimumSize(0, 0);
    auto *vertical5 = new QVBoxLayout(image);
    vertical5->setObjectName(QStringLiteral("verticalLayout_5"));
    auto *failed = new QLabel(tr("文 件 打 开 失 败 !  !  !"), image);
    failed->setObjectName(QStringLiteral("label_failed"));
    failed->setMinimumSize(100, 100);
    failed->setAlignment(Qt::AlignCenter);
    vertical5->addStretch();
    vertical5->addWidget(failed);
    vertical5->addStretch();
    auto *backRow = new QHBoxLayout;
    backRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    btnBack2 = button(failFrame, "btnBack2", QT_TR_NOOP("返回"));
    backRow->addStretch();
    backRow->addWidget(btnBack2);
    backRow->addStretch();
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    grid->addWidget(image, 1, 1);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    grid->addLayout(backRow, 3, 1);

    stack->addWidget(pageReplay);
    stack->addWidget(pageFail);
    stack->setCurrentWidget(pageFail);
    connect(btnReplay, &QPushButton::clicked, this, &OvAVPlayerMaskWidget::replaySignal);
    connect(btnBack, &QPushButton::clicked, this, &OvAVPlayerMaskWidget::backSignal);
    connect(btnBack2, &QPushButton::clicked, this, &OvAVPlayerMaskWidget::backSignal);
}

void OvAVPlayerMaskWidget::setFailPage(bool failed)
{
    stack->setCurrentWidget(failed ? pageFail : pageReplay);
}

bool OvAVPlayerMaskWidget::isFailPage() const
{
    return stack->currentWidget() == pageFail;
}

}
