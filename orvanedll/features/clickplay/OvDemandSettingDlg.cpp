#include "features/clickplay/OvDemandSettingDlg.h"

#include "features/clickplay/OvDemandAddFileFrm.h"
#include "features/clickplay/OvDemandDataFileHandleFrame.h"
#include "features/clickplay/OvDemandDataFileThumbFrame.h"
#include "features/clickplay/OvDemandDataHandleButton.h"
#include "features/clickplay/OvDemandDataLayoutThumbFrame.h"
#include "features/clickplay/OvDemandExportFile.h"
#include "features/clickplay/OvDemandPassword.h"
#include "features/clickplay/OvDemandStore.h"
#include "features/clickplay/OvThumbCache.h"

#include "dialogs/OvFrameDialogAIO.h"
#include "ovconfig/OvConfiger.h"
#include "ovconfig/OvDemandKeys.h"
#include "dialogs/OvTipDlgAIO.h"
#include "style/OvStyleSheet.h"

#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

OvDemandSettingDlg::FormRunner &formRunner()
{
    static OvDemandSettingDlg::FormRunner runner;
    return runner;
}

OvDemandSettingDlg::BoxRunner &boxRunner()
{
    static OvDemandSettingDlg::BoxRunner runner;
    return runner;
}

QString &backgroundStart()
{
    static QString start = OvDemandAddFileFrm::desktopFolder();
    return start;
}

QLabel *rowLabel(const QString &text, int height, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedSize(109, height);
    // A longer translation takes two lines rather than widening the form.
    label->setWordWrap(true);
    return label;
}

QPushButton *button(const char *name, const QString &text, QSize size, QWidget *parent)
{
    auto *made = new QPushButton(text, parent);
    made->setObjectName(QLatin1String(name));
    // A text button grows with a longer translation; a picture button keeps
    // its size.
    if (text.isEmpty()) {
        made->setFixedSize(size);
    } else {
        made->setMinimumSize(size);
        made->setFixedHeight(size.height());
    }
    return made;
}

OvDemandDataHandleButton *valueButton(const char *name, QWidget *parent)
{
    auto *made = new OvDemandDataHandleButton(parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

void renumber(OvDemandFiles &cell)
{
    for (int i = 0; i < cell.files.size(); ++i)
        cell.files[i].no = i + 1;
}

} // namespace

void OvDemandSettingDlg::useFormRunner(FormRunner runner)
{
    formRunner() = std::move(runner);
}

void OvDemandSettingDlg::useBoxRunner(BoxRunner runner)
{
    boxRunner() = std::move(runner);
}

OvDemandData OvDemandSettingDlg::loadConfig()
{
    return OvDemandStore::load();
}

void OvDemandSettingDlg::saveConfig(OvDemandData data)
{
    m_saved = true;
    OvDemandStore::save(data);
    // The record keeps the stored form, so the field's text is not hashed
    // again on the next save.
    m_data.mgrPwd = OvConfiger::instance()->stringValue(OvDemandKeys::managerPassword());
}

OvDemandSettingDlg::OvDemandSettingDlg(QWidget *parent) : OvDialogContentBase(parent)
{
    setWindowTitle(QStringLiteral("OvDemandSettingDlg"));
    buildForm();
    initCtlMgrPwd();
    initCtlBgImg();
    initCtlMargin();
    initCtlStayTime();
    initCtlMediaLayout();
    initCtlMediaFile();
    initCtlImportExport();
    initCtlHandle();
    applyStyleSheet(styleSheetTable(), OvStyleSheet::DialogAioDemandConfig, this);
    m_data = loadConfig();
    for (QLineEdit *field : findChildren<QLineEdit *>())
        field->installEventFilter(this);
    connect(OvThumbCache::instance(), &OvThumbCache::sigLoadFinished, this, &OvDemandSettingDlg::refreshCover);
}

void OvDemandSettingDlg::buildForm()
{
    resize(813, 429);
    setContextMenuPolicy(Qt::NoContextMenu);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(35, 10, 35, 0);

    auto *password = new QHBoxLayout;
    password->addWidget(rowLabel(tr("管理密码："), 41, this));
    edtMgrPwd = new QLineEdit(this);
    edtMgrPwd->setObjectName(QStringLiteral("edtMgrPwd"));
    edtMgrPwd->setFixedSize(425, 40);
    password->addWidget(edtMgrPwd);
    password->addStretch();
    page->addLayout(password);

    auto *background = new QHBoxLayout;
    background->addWidget(rowLabel(tr("背景图："), 40, this));
    edtBgImg = new QLineEdit(this);
    edtBgImg->setObjectName(QStringLiteral("edtBgImg"));
    edtBgImg->setFixedSize(425, 40);
    background->addWidget(edtBgImg);
    btnSelectBgImg = button("btnSelectBgImg", tr("选择"), {129, 40}, this);
    background->addWidget(btnSelectBgImg);
    background->addStretch();
    page->addLayout(background);

    auto *margins = new QHBoxLayout;
    margins->addWidget(rowLabel(tr("边距："), 41, this));
    frmBtnTop = valueButton("frmBtnTop", this);
    frmBtnBottom = valueButton("frmBtnBottom", this);
    frmBtnLeft = valueButton("frmBtnLeft", this);
    frmBtnRight = valueButton("frmBtnRight", this);
    for (OvDemandDataHandleButton *value : {frmBtnTop, frmBtnBottom, frmBtnLeft, frmBtnRight}) {
        margins->addWidget(value);
        // Narrower on a screen of 1024 pixels, where the row must fit.
        margins->addSpacerItem(new QSpacerItem(85 - 18, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
    }
    margins->addStretch();
    page->addLayout(margins);

    auto *stay = new QHBoxLayout;
    stay->addWidget(rowLabel(tr("轮播停留："), 40, this));
    frmBtnStayTime = valueButton("frmBtnStayTime", this);
    stay->addWidget(frmBtnStayTime);
    stay->addStretch();
    page->addLayout(stay);

    auto *media = new QHBoxLayout;
    QLabel *mediaLabel = rowLabel(tr("媒体文件："), 40, this);
    mediaLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    media->addWidget(mediaLabel, 0, Qt::AlignTop);
    auto *gridColumn = new QVBoxLayout;
    tblLayout = new QTableWidget(this);
    tblLayout->setObjectName(QStringLiteral("tblLayout"));
    tblLayout->setSelectionMode(QAbstractItemView::SingleSelection);
    for (QHeaderView *header : {tblLayout->horizontalHeader(), tblLayout->verticalHeader()}) {
        header->setMinimumSectionSize(54);
        header->setDefaultSectionSize(54);
    }
    tblLayout->horizontalHeader()->setStretchLastSection(false);
    // Three rows of cells at least, and the file table as high: a framed
    // dialog takes the body's least height.
    tblLayout->setMinimumHeight(3 * 54 + 32);
    gridColumn->addWidget(tblLayout);
    auto *gridStrip = new QHBoxLayout;
    frmBtnRow = valueButton("frmBtnRow", this);
    frmBtnCol = valueButton("frmBtnCol", this);
    gridStrip->addWidget(frmBtnRow);
    gridStrip->addWidget(frmBtnCol);
    auto *stripFrame = new QWidget(this);
    stripFrame->setMinimumHeight(54);
    stripFrame->setLayout(gridStrip);
    gridColumn->addWidget(stripFrame);
    media->addLayout(gridColumn, 1);

    auto *fileColumn = new QVBoxLayout;
    tblFiles = new QTableWidget(0, 4, this);
    tblFiles->setObjectName(QStringLiteral("tblFiles"));
    tblFiles->setHorizontalHeaderLabels({tr("序号"), tr("封面"), tr("文件"), tr("操作")});
    tblFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    tblFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblFiles->setTextElideMode(Qt::ElideRight);
    tblFiles->setWordWrap(false);
    tblFiles->horizontalHeader()->setMinimumSectionSize(55);
    tblFiles->horizontalHeader()->setStretchLastSection(true);
    tblFiles->verticalHeader()->setDefaultSectionSize(52);
    tblFiles->verticalHeader()->hide();
    fileColumn->addWidget(tblFiles);
    auto *fileStrip = new QHBoxLayout;
    lblPositionInfo = new QLabel(tr("当前位置："), this);
    lblPositionInfo->setObjectName(QStringLiteral("lblPositionInfo"));
    // Two lines where a translation is long: the form must fit 1024 pixels.
    lblPositionInfo->setWordWrap(true);
    btnToUp = button("btnToUp", QString(), {52, 52}, this);
    btnToDown = button("btnToDown", QString(), {52, 52}, this);
    btnAddFile = button("btnAddFile", tr("添加文件"), {128, 40}, this);
    fileStrip->addWidget(lblPositionInfo);
    fileStrip->addStretch();
    fileStrip->addWidget(btnToUp);
    fileStrip->addWidget(btnToDown);
    fileStrip->addWidget(btnAddFile);
    fileColumn->addLayout(fileStrip);
    media->addLayout(fileColumn, 2);
    page->addLayout(media, 1);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    page->addWidget(line);
    auto *bottom = new QHBoxLayout;
    auto *bar = new QWidget(this);
    bar->setFixedHeight(110);
    bar->setLayout(bottom);
    btnExport = button("btnExport", QString(), {52, 52}, this);
    btnImport = button("btnImport", QString(), {52, 52}, this);
    btnSave = button("btnSave", tr("保存"), {128, 46}, this);
    btnSaveExit = button("btnSaveExit", tr("保存并退出"), {148, 46}, this);
    btnExit = button("btnExit", tr("退出"), {128, 46}, this);
    btnExport->setToolTip(tr("导出"));
    btnImport->setToolTip(tr("导入"));
    bottom->addWidget(btnExport);
    bottom->addSpacing(60);
    bottom->addWidget(btnImport);
    bottom->addStretch();
    bottom->addWidget(btnSave);
    bottom->addSpacing(30);
    bottom->addWidget(btnSaveExit);
    bottom->addSpacing(30);
    bottom->addWidget(btnExit);
    page->addWidget(bar);
}

void OvDemandSettingDlg::initCtlMgrPwd()
{
    edtMgrPwd->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[\\w]*")), edtMgrPwd));
    edtMgrPwd->setMaxLength(20);
    edtMgrPwd->setEchoMode(QLineEdit::Password);
    connect(edtMgrPwd, &QLineEdit::textChanged, this, [this](const QString &text) { m_data.mgrPwd = text.trimmed(); });
}

void OvDemandSettingDlg::initCtlBgImg()
{
    connect(edtBgImg, &QLineEdit::textChanged, this, [this](const QString &text) { m_data.bgImg = text.trimmed(); });
    connect(btnSelectBgImg, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, tr("请选择背景图"), backgroundStart(),
                                                          QStringLiteral("*.png *.jpg *.bmp"));
        if (path.isEmpty())
            return;
        backgroundStart() = path;
        edtBgImg->setText(path);
    });
}

void OvDemandSettingDlg::initCtlMargin()
{
    const std::pair<OvDemandDataHandleButton *, int OvDemandData::*> margins[] = {
        {frmBtnTop, &OvDemandData::marginTop},
        {frmBtnBottom, &OvDemandData::marginBottom},
        {frmBtnLeft, &OvDemandData::marginLeft},
        {frmBtnRight, &OvDemandData::marginRight},
    };
    const QString titles[] = {tr("上"), tr("下"), tr("左"), tr("右")};
    int i = 0;
    for (const auto &margin : margins) {
        margin.first->setTitle(titles[i++]);
        margin.first->setRange(0, 999);
        margin.first->setValidatorPattern(QStringLiteral("0|([1-9]\\d{1,2})"));
        int OvDemandData::*field = margin.second;
        connect(margin.first, &OvDemandDataHandleButton::sigValueChanged, this,
                [this, field](int value) { m_data.*field = value; });
    }
}

void OvDemandSettingDlg::initCtlStayTime()
{
    frmBtnStayTime->setRange(0, 999);
    frmBtnStayTime->setValidatorPattern(QStringLiteral("(([1-9]\\d{0,2})|0)[s,S]{0,1}"));
    frmBtnStayTime->setSuffix(QStringLiteral("s"));
    connect(frmBtnStayTime, &OvDemandDataHandleButton::sigValueChanged, this,
            [this](int value) { m_data.stayTime = value; });
}

void OvDemandSettingDlg::initCtlMediaLayout()
{
    frmBtnRow->setTitle(tr("行"));
    frmBtnCol->setTitle(tr("列"));
    for (OvDemandDataHandleButton *value : {frmBtnRow, frmBtnCol}) {
        value->setRange(OvDemandData::minGrid, OvDemandData::maxGrid);
        value->setValidatorPattern(QStringLiteral("[1-9]{1}"));
    }
    connect(frmBtnRow, &OvDemandDataHandleButton::sigValueChanged, this, [this](int value) {
        m_data.layoutRow = value;
        UpdateDataLayout(m_data);
    });
    connect(frmBtnCol, &OvDemandDataHandleButton::sigValueChanged, this, [this](int value) {
        m_data.layoutCol = value;
        UpdateDataLayout(m_data);
    });
    connect(tblLayout, &QTableWidget::currentCellChanged, this, &OvDemandSettingDlg::selectCell);
}

void OvDemandSettingDlg::initCtlMediaFile()
{
    connect(tblFiles, &QTableWidget::currentCellChanged, this, [this](int row) {
        btnToUp->setEnabled(row >= 0);
        btnToDown->setEnabled(row >= 0);
    });
    btnAddFile->setEnabled(false);
    connect(btnAddFile, &QPushButton::clicked, this, &OvDemandSettingDlg::addFile);
    connect(btnToUp, &QPushButton::clicked, this, [this] { moveFile(-1); });
    connect(btnToDown, &QPushButton::clicked, this, [this] { moveFile(1); });
}

void OvDemandSettingDlg::initCtlImportExport()
{
    connect(btnExport, &QPushButton::clicked, this, [this] {
        const QString proposed = OvDemandAddFileFrm::desktopFolder() + QLatin1Char('/') + tr("点播设置.ovdt");
        const QString path = QFileDialog::getSaveFileName(this, tr("请选择导出路径"), proposed, QStringLiteral("*.ovdt"));
        if (!path.isEmpty())
            exportTo(path);
    });
    connect(btnImport, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, tr("请选择导入数据"), OvDemandAddFileFrm::desktopFolder(), QStringLiteral("*.ovdt"));
        if (!path.isEmpty())
            importFrom(path);
    });
}

void OvDemandSettingDlg::initCtlHandle()
{
    connect(btnSave, &QPushButton::clicked, this, [this] { saveConfig(m_data); });
    connect(btnSaveExit, &QPushButton::clicked, this, [this] {
        saveConfig(m_data);
        endDialog(true);
    });
    connect(btnExit, &QPushButton::clicked, this, [this] { endDialog(m_saved); });
}

void OvDemandSettingDlg::endDialog(bool accepted)
{
    OvFrameDialog *frame = frameDialog();
    if (!frame)
        return;
    if (accepted)
        frame->accept();
    else
        frame->reject();
}

void OvDemandSettingDlg::exportTo(const QString &path)
{
    if (OvDemandExportFile::write(path, m_data) == OvDemandExportFile::Result::Done)
        box(Box::Information, tr("导出"), tr("数据导出成功!"));
    else
        box(Box::Error, tr("导出"), tr("数据导出失败!"));
}

void OvDemandSettingDlg::importFrom(const QString &path)
{
    switch (OvDemandExportFile::read(path, &m_data)) {
    case OvDemandExportFile::Result::Done:
        Update();
        box(Box::Information, tr("导入"), tr("数据导入完成!"));
        return;
    case OvDemandExportFile::Result::OpenFailed:
        box(Box::Error, tr("导入"), tr("文件打开失败!"));
        return;
    case OvDemandExportFile::Result::TooLarge:
        box(Box::Error, tr("导入"), tr("文件太大，不是点播设置文件!"));
        return;
    case OvDemandExportFile::Result::ParseFailed:
        box(Box::Error, tr("导入"), tr("文件数据解析失败!"));
        return;
    }
}

bool OvDemandSettingDlg::box(Box kind, const QString &title, const QString &text)
{
    if (boxRunner())
        return boxRunner()(this, kind, title, text);
    switch (kind) {
    case Box::Error:
        OvTipDlgAIO::critical(this, title, text, OvFrameDialog::Ok, OvFrameDialog::NoButton);
        return true;
    case Box::Information:
        OvTipDlgAIO::information(this, title, text, OvFrameDialog::Ok, OvFrameDialog::NoButton);
        return true;
    case Box::Question:
        return OvTipDlgAIO::question(this, title, text, OvFrameDialog::Yes | OvFrameDialog::No,
                                     OvFrameDialog::NoButton) != OvFrameDialog::No;
    }
    return false;
}

bool OvDemandSettingDlg::runForm(OvDemandAddFileFrm *form, const QString &title, QMargins margins,
                                 OvDemandFileItem *file)
{
    bool accepted = false;
    if (formRunner()) {
        accepted = formRunner()(form, title);
    } else {
        // The frame deletes the form with itself; it is read first.
        OvFrameDialogAIO frame(title, form, OvFrameDialog::NoButton, this, false);
        frame.setContentsMargins(margins);
        accepted = frame.exec(this) == 1;
        file->mediaPath = form->mediaPath();
        file->thumbPath = form->thumbPath();
        return accepted;
    }
    file->mediaPath = form->mediaPath();
    file->thumbPath = form->thumbPath();
    delete form;
    return accepted;
}

bool OvDemandSettingDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu && qobject_cast<QLineEdit *>(watched))
        return true;
    return OvDialogContentBase::eventFilter(watched, event);
}

void OvDemandSettingDlg::resizeEvent(QResizeEvent *event)
{
    resizeLayout();
    OvDialogContentBase::resizeEvent(event);
}

void OvDemandSettingDlg::showEvent(QShowEvent *event)
{
    QTimer::singleShot(50, this, [this] { Update(); });
    resizeLayout();
    OvDialogContentBase::showEvent(event);
}

void OvDemandSettingDlg::resizeLayout()
{
    const int width = tblFiles->width();
    tblFiles->setColumnWidth(0, int(width * 0.098));
    tblFiles->setColumnWidth(1, int(width * 0.135));
    tblFiles->setColumnWidth(2, int(width * 0.566));
}

void OvDemandSettingDlg::Update()
{
    {
        // A stored hash is not shown; the field then stays empty and the
        // record keeps the hash until something is typed.
        const QSignalBlocker quiet(edtMgrPwd);
        edtMgrPwd->setText(OvDemandPassword::isStored(m_data.mgrPwd) ? QString() : m_data.mgrPwd);
        edtMgrPwd->setPlaceholderText(OvDemandPassword::isStored(m_data.mgrPwd) ? tr("已设置") : QString());
    }
    edtBgImg->setText(m_data.bgImg);
    // Each button's change writes the record; the values are taken first.
    const OvDemandData shown = m_data;
    frmBtnTop->setValue(shown.marginTop);
    frmBtnBottom->setValue(shown.marginBottom);
    frmBtnLeft->setValue(shown.marginLeft);
    frmBtnRight->setValue(shown.marginRight);
    frmBtnStayTime->setValue(shown.stayTime);
    frmBtnRow->setValue(shown.layoutRow);
    frmBtnCol->setValue(shown.layoutCol);
    UpdateDataLayout(m_data);
}

void OvDemandSettingDlg::UpdateDataLayout(OvDemandData &data)
{
    const int row = tblLayout->currentRow();
    const int col = tblLayout->currentColumn();
    {
        const QSignalBlocker quiet(tblLayout);
        tblLayout->clearSelection();
        tblLayout->clear();
        tblLayout->setRowCount(data.layoutRow);
        tblLayout->setColumnCount(data.layoutCol);
    }
    OvThumbCache *cache = OvThumbCache::instance();
    for (int i = 0; i < data.layoutRow; ++i) {
        for (int j = 0; j < data.layoutCol; ++j) {
            const OvDemandFiles cell = data.layoutCellData.value(OvDemandFiles::key(i, j));
            const QString cover = cell.files.isEmpty() ? QString() : cell.files.first().thumbPath;
            auto *frame = new OvDemandDataLayoutThumbFrame(cover);
            const QImage picture = cache->GetImage(cover);
            if (!picture.isNull())
                frame->image = picture.scaled(frame->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            tblLayout->setCellWidget(i, j, frame);
        }
    }
    if (row >= 0 && col >= 0 && row < data.layoutRow && col < data.layoutCol) {
        tblLayout->setFocus();
        {
            const QSignalBlocker quiet(tblLayout);
            tblLayout->setCurrentCell(-1, -1);
        }
        tblLayout->setCurrentCell(row, col);
    }
}

void OvDemandSettingDlg::selectCell(int row, int col, int previousRow, int previousCol)
{
    if (auto *previous = qobject_cast<OvDemandDataLayoutThumbFrame *>(tblLayout->cellWidget(previousRow, previousCol))) {
        previous->selected = false;
        previous->update();
    }
    auto *frame = qobject_cast<OvDemandDataLayoutThumbFrame *>(tblLayout->cellWidget(row, col));
    if (!frame)
        return;
    frame->selected = true;
    frame->update();
    btnAddFile->setEnabled(true);
    lblPositionInfo->setText(tr("当前位置：第%1行第%2列").arg(row + 1).arg(col + 1));
    const QString key = OvDemandFiles::key(row, col);
    if (!m_data.layoutCellData.contains(key)) {
        OvDemandFiles empty;
        empty.row = row;
        empty.col = col;
        m_data.layoutCellData.insert(key, empty);
    }
    UpdateDataMediaFile(m_data.layoutCellData[key]);
}

void OvDemandSettingDlg::UpdateDataMediaFile(OvDemandFiles &cell)
{
    const int current = tblFiles->currentRow();
    m_currentKey = cell.key();
    tblFiles->clearSelection();
    tblFiles->clearContents();
    tblFiles->setRowCount(0);
    OvThumbCache *cache = OvThumbCache::instance();
    for (int i = 0; i < cell.files.size(); ++i) {
        const OvDemandFileItem &file = cell.files[i];
        tblFiles->insertRow(i);
        auto *number = new QTableWidgetItem(QString::number(file.no));
        number->setTextAlignment(Qt::AlignCenter);
        tblFiles->setItem(i, 0, number);
        auto *thumb = new OvDemandDataFileThumbFrame(file.thumbPath, {80, 44});
        thumb->setImage(cache->GetImage(file.thumbPath));
        tblFiles->setCellWidget(i, 1, thumb);
        tblFiles->setItem(i, 2, new QTableWidgetItem(file.mediaPath));
        auto *handles = new OvDemandDataFileHandleFrame;
        handles->rowIndex = i;
        connect(handles, &OvDemandDataFileHandleFrame::sigModify, this, &OvDemandSettingDlg::OnModifyFile);
        connect(handles, &OvDemandDataFileHandleFrame::sigDelete, this, &OvDemandSettingDlg::OnDeleteFile);
        tblFiles->setCellWidget(i, 3, handles);
    }
    btnAddFile->setVisible(cell.files.size() < OvDemandFiles::maxFiles);
    if (current >= 0)
        selectFileRow(std::min(current, tblFiles->rowCount() - 1));
}

OvDemandFiles *OvDemandSettingDlg::currentCell()
{
    if (m_currentKey.isEmpty())
        return nullptr;
    const auto found = m_data.layoutCellData.find(m_currentKey);
    return found == m_data.layoutCellData.end() ? nullptr : &found.value();
}

void OvDemandSettingDlg::selectFileRow(int row)
{
    if (row < 0)
        return;
    tblFiles->setFocus();
    tblFiles->selectRow(row);
}

void OvDemandSettingDlg::addFile()
{
    const int row = tblLayout->currentRow();
    const int col = tblLayout->currentColumn();
    OvDemandFileItem file;
    if (!runForm(new OvDemandAddFileFrm, tr("添加文件"), {118, 60, 117, 61}, &file) || row < 0 || col < 0)
        return;
    const auto found = m_data.layoutCellData.find(OvDemandFiles::key(row, col));
    if (found == m_data.layoutCellData.end() || found->files.size() >= OvDemandFiles::maxFiles)
        return;
    file.no = found->files.size() + 1;
    found->files.append(file);
    UpdateDataLayout(m_data);
}

void OvDemandSettingDlg::OnModifyFile(int row)
{
    OvDemandFiles *cell = currentCell();
    if (!cell || row < 0 || row >= tblFiles->rowCount() || row >= cell->files.size())
        return;
    selectFileRow(row);
    auto *form = new OvDemandAddFileFrm;
    form->edtThumbPath->setText(cell->files[row].thumbPath);
    form->edtMediaPath->setText(cell->files[row].mediaPath);
    OvDemandFileItem edited;
    const bool accepted = runForm(form, tr("编辑文件"), {58, 31, 57, 9}, &edited);
    cell = currentCell();
    if (!accepted || !cell || row >= cell->files.size())
        return;
    cell->files[row].mediaPath = edited.mediaPath;
    cell->files[row].thumbPath = edited.thumbPath;
    UpdateDataLayout(m_data);
    selectFileRow(row);
}

void OvDemandSettingDlg::OnDeleteFile(int row)
{
    OvDemandFiles *cell = currentCell();
    if (!cell || row < 0 || row >= tblFiles->rowCount())
        return;
    selectFileRow(row);
    if (!box(Box::Question, tr("删除"), tr("确定删除当前文件?")))
        return;
    cell = currentCell();
    if (!cell)
        return;
    if (row < cell->files.size())
        cell->files.removeAt(row);
    renumber(*cell);
    UpdateDataLayout(m_data);
    selectFileRow(std::min(row, tblFiles->rowCount() - 1));
}

void OvDemandSettingDlg::moveFile(int by)
{
    OvDemandFiles *cell = currentCell();
    const int row = tblFiles->currentRow();
    const int target = row + by;
    if (!cell || row < 0 || target < 0 || target >= tblFiles->rowCount() || target >= cell->files.size())
        return;
    cell->files.swapItemsAt(row, target);
    renumber(*cell);
    UpdateDataLayout(m_data);
    selectFileRow(target);
}

void OvDemandSettingDlg::refreshCover(const QString &path, const QImage &image)
{
    for (int i = 0; i < tblLayout->rowCount(); ++i) {
        for (int j = 0; j < tblLayout->columnCount(); ++j) {
            auto *frame = qobject_cast<OvDemandDataLayoutThumbFrame *>(tblLayout->cellWidget(i, j));
            if (frame && frame->path == path && !image.isNull())
                frame->image = image.scaled(frame->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }
    }
    for (int i = 0; i < tblFiles->rowCount(); ++i) {
        auto *thumb = qobject_cast<OvDemandDataFileThumbFrame *>(tblFiles->cellWidget(i, 1));
        if (thumb && thumb->path == path)
            thumb->setImage(image);
    }
    update();
}
