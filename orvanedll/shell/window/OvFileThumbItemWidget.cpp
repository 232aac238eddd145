#include "shell/window/OvFileThumbItemWidget.h"

#include "shell/OvFileManagerReveal.h"

#include "shell/IOrvaneHostContext.h"
#include "shell/OrvaneDllProvider.h"
#include "shell/OvLogCategories.h"
#include "shell/OvStartPageSource.h"

#include "dialogs/OvTipDlg.h"

#include <QCache>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const int cornerRadius = 6;

// A small folder outline, drawn so that it needs no picture file or font.
QIcon folderIcon()
{
    QPixmap pixmap(16, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xab, 0xaf, 0xb2), 1.4));
    QPainterPath outline;
    outline.moveTo(1, 2);
    outline.lineTo(6, 2);
    outline.lineTo(8, 4);
    outline.lineTo(15, 4);
    outline.lineTo(15, 13);
    outline.lineTo(1, 13);
    outline.closeSubpath();
    painter.drawPath(outline);
    return QIcon(pixmap);
}

// The picture of a project without its own: the program logo on the tile
// colour.
QImage defaultPicture(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x2c, 0x2c, 0x2c));
    IOrvaneHostContext *context = OrvaneDllProvider::instance()->hostContext();
    const QImage logo = context ? context->programLogo() : QImage();
    if (!logo.isNull()) {
        const QImage scaled = logo.scaled(size / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&image);
        painter.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    }
    return image;
}

// The rounded thumbnails of the tiles shown so far, by source, project file
// and the file's last change: the start page rebuilds its tiles whenever the
// recent list changes, and reads and scales only the covers it has not shown.
QCache<QString, QImage> &shownThumbnails()
{
    static QCache<QString, QImage> thumbnails(64);
    return thumbnails;
}

QString thumbnailKey(const OvStartPageSource *source, const ProjectRecord &record)
{
    return QString::number(quintptr(source)) + QLatin1Char('\n') + record.path + QLatin1Char('\n') + record.time
           + QLatin1Char('\n') + record.cover + QLatin1Char('\n')
           + QString::number(QFileInfo(record.path).lastModified().toMSecsSinceEpoch());
}
}

OvFileThumbItemWidget::OvFileThumbItemWidget(const ProjectRecord &record, int index, QWidget *parent,
                                             OvStartPageSource *src)
    : QWidget(parent), revealFile(&OvFileManagerReveal::reveal), project(record), position(index)
{
    qRegisterMetaType<ProjectRecord>();
    OvStartPageSource *source = src ? src : OvStartPageSource::shared();
    setObjectName(QStringLiteral("OvFileThumbItemWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#OvFileThumbItemWidget{background:#2c2c2c;border-radius:6px;}"
                                 "QWidget#OvFileThumbItemWidget:hover{background:#3f4040;}"));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(4);
    column->setContentsMargins(0, 0, 0, 6);
    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("labelThumb"));
    picture->setFixedHeight(pictureHeight);
    const QSize pictureSize(220, pictureHeight);
    picture->setPixmap(QPixmap::fromImage(thumbnailOf(source, project, pictureSize)));
    column->addWidget(picture);

    auto *nameRow = new QHBoxLayout();
    nameRow->setContentsMargins(10, 0, 6, 0);
    nameLabel = new QLabel(this);
    nameLabel->setObjectName(QStringLiteral("labelName"));
    nameLabel->setStyleSheet(QStringLiteral("color:white;font-size:14px;background:transparent;"));
    nameLabel->setToolTip(project.name);
    nameRow->addWidget(nameLabel, 1);
    btnFolder = new QPushButton(this);
    btnFolder->setObjectName(QStringLiteral("btnFolder"));
    btnFolder->setFixedSize(24, 24);
    btnFolder->setToolTip(tr("打开目录"));
    btnFolder->setIcon(folderIcon());
    btnFolder->setIconSize(QSize(16, 14));
    btnFolder->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:0px;color:#abafb2;}"
                                            "QPushButton:hover{color:white;}"));
    nameRow->addWidget(btnFolder);
    column->addLayout(nameRow);

    timeLabel = new QLabel(timeText(project.time), this);
    timeLabel->setObjectName(QStringLiteral("labelTime"));
    timeLabel->setStyleSheet(QStringLiteral("color:#abafb2;font-size:12px;background:transparent;"));
    timeLabel->setContentsMargins(10, 0, 0, 0);
    column->addWidget(timeLabel);
    elideName();
    connect(btnFolder, &QPushButton::clicked, this, &OvFileThumbItemWidget::openFolder);
}

QString OvFileThumbItemWidget::timeText(const QString &time)
{
    QString text = time;
    return text.replace(QLatin1Char(' '), QStringLiteral("   "));
}

QImage OvFileThumbItemWidget::thumbnailOf(const OvStartPageSource *source, const ProjectRecord &record,
                                          const QSize &size)
{
    const QString key = thumbnailKey(source, record);
    if (const QImage *shown = shownThumbnails().object(key))
        return *shown;
    const QImage own = source->projectThumbnail(record.path);
    const QImage rounded = roundedPicture(own.isNull() ? defaultPicture(size) : own, size);
    shownThumbnails().insert(key, new QImage(rounded));
    return rounded;
}

QImage OvFileThumbItemWidget::roundedPicture(const QImage &image, const QSize &size)
{
    QImage pixmap(size, QImage::Format_ARGB32_Premultiplied);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), size), cornerRadius, cornerRadius);
    painter.setClipPath(clip);
    painter.drawImage(QRect(QPoint(0, 0), size),
                      image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    return pixmap;
}

void OvFileThumbItemWidget::elideName()
{
    const int room = qMax(0, nameLabel->width());
    nameLabel->setText(nameLabel->fontMetrics().elidedText(shownName(project.name), Qt::ElideMiddle, room));
}

void OvFileThumbItemWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    elideName();
}

void OvFileThumbItemWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit openProject(project);
}

void OvFileThumbItemWidget::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *entryOnly = menu.addAction(tr("删除记录"));
    QAction *withProject = menu.addAction(tr("删除工程"));
    QAction *chosen = menu.exec(event->globalPos());
    if (chosen == entryOnly || chosen == withProject)
        emit deleteWidget(position, chosen == withProject);
}

void OvFileThumbItemWidget::openFolder()
{
    if (!QFileInfo(project.path).isFile()) {
        OvTipDlg::warning(this, tr("打开目录"), tr("工程文件不存在!"), OvTipDlg::StandardButtons(OvTipDlg::Ok));
        return;
    }
    if (!(revealFile && revealFile(project.path)))
        qCWarning(orvaneCategory).noquote() << "No file manager could show" << project.path;
}

QString OvFileThumbItemWidget::shownName(const QString &projectName)
{
    const int cut = qMax(projectName.lastIndexOf(QLatin1Char('/')), projectName.lastIndexOf(QLatin1Char('\\')));
    return projectName.mid(cut + 1);
}

