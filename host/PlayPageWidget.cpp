#include "PlayPageWidget.h"

#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

PlayPageWidget::PlayPageWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PlayPageWidget"));
    setStyleSheet(QStringLiteral(
        "QWidget#mediaArea, QWidget#propertyArea, QWidget#timeLineArea { background-color: #26262a; }"
        "QWidget#stageArea { background-color: #111113; border: 1px solid #2f2f34; }"
        "QLabel[role=\"title\"] { color: #e6e6e8; font-size: 13px; font-weight: bold; padding: 6px 8px;"
        " background-color: #2d2d32; }"
        "QLabel[role=\"note\"] { color: #6b6b70; padding: 8px; }"));

    auto *vertical = new QSplitter(Qt::Vertical, this);
    auto *horizontal = new QSplitter(Qt::Horizontal, vertical);
    horizontal->addWidget(makeArea(QStringLiteral("mediaArea"), tr("媒体库"), tr("尚无媒体")));
    horizontal->addWidget(makeArea(QStringLiteral("stageArea"), tr("舞台"), tr("未打开工程")));
    horizontal->addWidget(makeArea(QStringLiteral("propertyArea"), tr("属性"), QString()));
    horizontal->setStretchFactor(0, 1);
    horizontal->setStretchFactor(1, 3);
    horizontal->setStretchFactor(2, 1);
    vertical->addWidget(horizontal);
    vertical->addWidget(makeArea(QStringLiteral("timeLineArea"), tr("时间线"), QString()));
    vertical->setStretchFactor(0, 4);
    vertical->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(vertical);
}

QWidget *PlayPageWidget::makeArea(const QString &objectName, const QString &title, const QString &note)
{
    auto *area = new QWidget;
    area->setObjectName(objectName);
    area->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *heading = new QLabel(title, area);
    heading->setProperty("role", QStringLiteral("title"));
    layout->addWidget(heading);
    auto *body = new QLabel(note, area);
    body->setProperty("role", QStringLiteral("note"));
    body->setAlignment(Qt::AlignCenter);
    layout->addWidget(body, 1);
    return area;
}

// The panels that own these menus are not part of this build yet: no entry
// is shown, so nothing can be chosen.
bool PlayPageWidget::isWindowMenuEnabled(int) { return false; }
bool PlayPageWidget::isWindowMenuVisible(int) { return false; }
bool PlayPageWidget::isWindowMenuChecked(int) { return false; }
bool PlayPageWidget::runWindowMenu(int) { return false; }
bool PlayPageWidget::isTimeLineMenuEnabled(int) { return false; }
bool PlayPageWidget::isTimeLineMenuVisible(int) { return false; }
bool PlayPageWidget::isTimeLineMenuChecked(int) { return false; }
bool PlayPageWidget::runTimeLineMenu(int) { return false; }
