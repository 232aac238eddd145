#include "features/clickplay/OvDemandAddFileFrm.h"

#include "features/clickplay/OvClickPlaySuffixes.h"

#include "dialogs/OvFrameDialog.h"
#include "style/OvStyleSheet.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

QLineEdit *pathField(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setFixedSize(424, 40);
    field->setReadOnly(true);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    return field;
}

QPushButton *sizedButton(const QString &text, QSize size, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFixedSize(size);
    return button;
}

} // namespace

QString OvDemandAddFileFrm::desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString &OvDemandAddFileFrm::videoStart()
{
    static QString start = desktopFolder();
    return start;
}

QString &OvDemandAddFileFrm::coverStart()
{
    static QString start = desktopFolder();
    return start;
}

OvDemandAddFileFrm::OvDemandAddFileFrm(QWidget *parent) : OvDialogContentBase(parent)
{
    resize(654, 229);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto *paths = new QGridLayout;
    paths->setHorizontalSpacing(20);
    paths->setVerticalSpacing(43);
    paths->setContentsMargins(0, 0, 0, 0);
    auto *video = new QLabel(tr("视频："), this);
    auto *cover = new QLabel(tr("封面："), this);
    for (QLabel *label : {video, cover})
        label->setMinimumSize(60, 42);
    edtMediaPath = pathField(this);
    edtMediaPath->setObjectName(QStringLiteral("edtMediaPath"));
    edtThumbPath = pathField(this);
    edtThumbPath->setObjectName(QStringLiteral("edtThumbPath"));
    btnMediaBrowse = sizedButton(tr("选择"), {128, 42}, this);
    btnMediaBrowse->setObjectName(QStringLiteral("btnMediaBrowse"));
    btnThumbBrowse = sizedButton(tr("选择"), {128, 42}, this);
    btnThumbBrowse->setObjectName(QStringLiteral("btnThumbBrowse"));
    paths->addWidget(video, 0, 0);
    paths->addWidget(edtMediaPath, 0, 1);
    paths->addWidget(btnMediaBrowse, 0, 2);
    paths->addWidget(cover, 1, 0);
    paths->addWidget(edtThumbPath, 1, 1);
    paths->addWidget(btnThumbBrowse, 1, 2);
    column->addLayout(paths);

    auto *tipRow = new QHBoxLayout;
    tipRow->setContentsMargins(83, 15, 0, 15);
    lblTips = new QLabel(tr("视频和封面均不允许为空"), this);
    lblTips->setObjectName(QStringLiteral("lblTips"));
    lblTips->setFixedHeight(20);
    lblTips->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblTips->hide();
    tipRow->addWidget(lblTips);
    column->addLayout(tipRow, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    btnOK = sizedButton(tr("确定"), {128, 46}, this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = sizedButton(tr("取消"), {128, 46}, this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addSpacerItem(new QSpacerItem(169, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(btnOK);
    buttons->addSpacing(49);
    buttons->addWidget(btnCancel);
    buttons->addSpacerItem(new QSpacerItem(169, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(buttons);

    applyStyleSheet(styleSheetTable(), OvStyleSheet::DialogAioDemandConfig, this);
    connect(btnMediaBrowse, &QPushButton::clicked, this, &OvDemandAddFileFrm::chooseMedia);
    connect(btnThumbBrowse, &QPushButton::clicked, this, &OvDemandAddFileFrm::chooseCover);
    connect(btnOK, &QPushButton::clicked, this, &OvDemandAddFileFrm::confirm);
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (OvFrameDialog *frame = frameDialog())
            frame->reject();
    });
}

QString OvDemandAddFileFrm::mediaPath() const
{
    return edtMediaPath->text().trimmed();
}

QString OvDemandAddFileFrm::thumbPath() const
{
    return edtThumbPath->text().trimmed();
}

void OvDemandAddFileFrm::chooseMedia()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("请选择视频文件"), videoStart(),
                                                      OvClickPlaySuffixes::videoFilter(tr("视频 (")));
    if (path.isEmpty())
        return;
    videoStart() = path;
    edtMediaPath->setText(path);
}

void OvDemandAddFileFrm::chooseCover()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("请选择封面文件"), coverStart(),
                                                      QStringLiteral("*.png *.jpg *.bmp"));
    if (path.isEmpty())
        return;
    coverStart() = path;
    edtThumbPath->setText(path);
}

void OvDemandAddFileFrm::confirm()
{
    if (mediaPath().isEmpty() || thumbPath().isEmpty()) {
        lblTips->show();
        return;
    }
    if (OvFrameDialog *frame = frameDialog())
        frame->accept();
}
