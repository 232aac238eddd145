#include "features/creation/OvWeatherDlg.h"

#include "features/creation/OvTextMediaLook.h"
#include "media/OvParseWeatherData.h"
#include "media/OvWeatherMediaItem.h"
#include "media/st_WeatherMediaStru.h"

#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "widgets/OvColorSelectBtn.h"
#include "widgets/OvToolButton.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int prefixLength = 50;

QLineEdit *prefixEdit(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    edit->setMaxLength(prefixLength);
    edit->setFixedWidth(220);
    return edit;
}

} // namespace

OvWeatherDlg::OvWeatherDlg(QWidget *parent)
    : OvDialogContentBase(parent)
{
    build();
}

OvWeatherDlg::OvWeatherDlg(const OvCityKeyMap &keys, QWidget *parent)
    : OvDialogContentBase(parent)
    , cityKeys(keys)
{
    build();
}

OvWeatherDlg::~OvWeatherDlg() = default;

void OvWeatherDlg::build()
{
    OvTextMediaLook::ensureLoaded();
    setObjectName(QStringLiteral("OvWeatherDlg"));
    resize(411, 270);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    buildFontRow();
    buildLines();
    placeLists = std::make_unique<OvWeatherPlaces>(cityKeys);
    on_ProviceChange(tr("北京"));
    CityBox->setCurrentText(tr("北京"));

    for (QAbstractButton *button : look.styleButtons())
        connect(button, &QAbstractButton::clicked, this, &OvWeatherDlg::on_btn_clicked);
    connect(look.fontComboBox, &QFontComboBox::currentFontChanged, this, &OvWeatherDlg::on_fontComboBox_currentFontChanged);
    connect(look.cbFontSize, &QComboBox::currentTextChanged, this, &OvWeatherDlg::on_FontSizeChange);
    connect(ProviceBox, &QComboBox::currentTextChanged, this, &OvWeatherDlg::on_ProviceChange);
}

void OvWeatherDlg::buildFontRow()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    look.build({QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("50"), QStringLiteral("70"),
                QStringLiteral("100")},
               this);
    look.fontComboBox->setFixedWidth(100);
    look.fontComboBox->setMinimumHeight(20);
    look.fontComboBox->setMaximumHeight(40);
    look.cbFontSize->setFixedWidth(80);
    look.cbFontSize->setValidator(new QIntValidator(1, 300, this));
    auto *background = new QLabel(tr("背景："), this);
    background->setObjectName(QStringLiteral("label_6"));
    look.btnBKColor->setColor(Qt::white);
    look.btnBKColor->setToolTip(OvTextMediaLook::toolTip(tr("颜色:"), tr("为背景设置颜色")));
    for (QWidget *widget : std::initializer_list<QWidget *>{look.fontComboBox, look.cbFontSize, look.btnFColor, look.btnBold, look.btnItal,
                                                            look.btnUnder, background, look.btnBKColor})
        row->addWidget(widget);
    row->addStretch();
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
}

void OvWeatherDlg::buildLines()
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    const auto fixedText = [this](const char *name) {
        auto *label = new QLabel(tr("固定文字"), this);
        label->setObjectName(QLatin1String(name));
        return label;
    };
    const auto toggle = [this](const char *name, const QString &text) {
        OvUILIB::OvToolButton *button = OvTextMediaLook::checkToggle(QLatin1String(name), text, this);
        button->setMinimumWidth(120);
        return button;
    };
    chWeather = toggle("chWeather", tr("天气"));
    ProviceBox = new QComboBox(this);
    ProviceBox->setObjectName(QStringLiteral("ProviceBox"));
    ProviceBox->setFixedWidth(108);
    ProviceBox->addItems(OvWeatherPlaces::provinces());
    CityBox = new QComboBox(this);
    CityBox->setObjectName(QStringLiteral("CityBox"));
    CityBox->setFixedWidth(105);
    auto *place = new QHBoxLayout;
    place->addWidget(ProviceBox);
    place->addWidget(CityBox);
    place->addStretch();
    grid->addWidget(chWeather, 0, 0);
    grid->addWidget(fixedText("label_4"), 0, 1);
    grid->addLayout(place, 0, 2);

    chTemp = toggle("chTemp", tr("温度"));
    TempEdit = prefixEdit(QStringLiteral("TempEdit"), tr("温度："), this);
    chWind = toggle("chWind", tr("风力"));
    WindEdit = prefixEdit(QStringLiteral("WindEdit"), tr("风力："), this);
    chHumidity = toggle("chHumidity", tr("湿度"));
    HumidityEdit = prefixEdit(QStringLiteral("HumidityEdit"), tr("湿度："), this);
    chPM = toggle("chPM", tr("空气指数"));
    PMEdit = prefixEdit(QStringLiteral("PMEdit"), QStringLiteral("PM2.5："), this);
    chWear = toggle("chWear", tr("穿衣指数"));
    WearEdit = prefixEdit(QStringLiteral("WearEdit"), tr("穿衣指数："), this);
    const struct { OvUILIB::OvToolButton *check; const char *label; QLineEdit *edit; } lines[] = {
        {chTemp, "label_5", TempEdit}, {chWind, "label_7", WindEdit}, {chHumidity, "label_8", HumidityEdit},
        {chPM, "label_9", PMEdit}, {chWear, "label_10", WearEdit},
    };
    int rowIndex = 1;
    for (const auto &line : lines) {
        grid->addWidget(line.check, rowIndex, 0);
        grid->addWidget(fixedText(line.label), rowIndex, 1);
        grid->addWidget(line.edit, rowIndex, 2);
        ++rowIndex;
    }
    MorecheckBox = toggle("MorecheckBox", tr("单行显示"));
    grid->addWidget(MorecheckBox, rowIndex, 0);
    static_cast<QVBoxLayout *>(layout())->addLayout(grid);
    static_cast<QVBoxLayout *>(layout())->addStretch();
}

void OvWeatherDlg::setParam(void *param)
{
    item = static_cast<OvWeatherMediaItem *>(param);
    if (!item)
        return;
    const st_WeatherMediaStru weather = item->weatherRecord();
    format.setFont(weather.font);
    format.setBackground(QBrush(weather._bkgColor));
    format.setForeground(QBrush(weather._color));
    look.cbFontSize->setEditText(QString::number(weather.font.pointSize()));
    MorecheckBox->setChecked(!weather._bMultiLine);
    look.btnBold->setChecked(weather.font.bold());
    look.btnItal->setChecked(weather.font.italic());
    look.btnUnder->setChecked(weather.font.underline());
    TempEdit->setText(weather._preTemp);
    WindEdit->setText(weather._preWind);
    WearEdit->setText(weather._preWear);
    PMEdit->setText(weather._prePM25);
    HumidityEdit->setText(weather._preHumidity);
    selectCity(weather._strPlace);
    chHumidity->setChecked(weather._bHumidityShow);
    chPM->setChecked(weather._bPM25Show);
    chTemp->setChecked(weather._bTempShow);
    chWear->setChecked(weather._bWearShow);
    chWind->setChecked(weather._bWindShow);
    chWeather->setChecked(weather._bPlaceShow);
    look.fontComboBox->setCurrentFont(weather.font);
    on_fontComboBox_currentFontChanged(weather.font);
    look.btnBKColor->setColor(weather._bkgColor);
    look.btnFColor->setColor(weather._color);
}

void OvWeatherDlg::selectCity(const QString &place)
{
    const QString province = OvWeatherPlaces::provinces().at(placeLists->provinceOf(place));
    {
        const QSignalBlocker blocker(ProviceBox);
        ProviceBox->setCurrentText(province);
    }
    on_ProviceChange(province);
    CityBox->setCurrentText(place);
}

void OvWeatherDlg::on_ProviceChange(const QString &province)
{
    const int index = OvWeatherPlaces::provinces().indexOf(province);
    if (index < 0)
        return;
    CityBox->clear();
    CityBox->addItems(placeLists->citiesOf(index));
}

void OvWeatherDlg::on_FontSizeChange(const QString &text)
{
    QFont font = format.font();
    const int size = std::min(OvTextMediaLook::numberOf(text), 100);
    if (size > 0)
        font.setPointSize(size);
    format.setFont(font);
}

void OvWeatherDlg::on_fontComboBox_currentFontChanged(const QFont &chosen)
{
    QFont font = format.font();
    font.setFamily(chosen.family());
    format.setFont(font);
}

void OvWeatherDlg::on_btn_clicked()
{
    look.applyClick(sender(), format, true);
}

void OvWeatherDlg::getParam(void *out)
{
    if (!out)
        return;
    st_WeatherMediaStru &weather = *static_cast<st_WeatherMediaStru *>(out);
    weather._color = format.foreground().color();
    weather._bkgColor = format.background().color();
    weather._bMultiLine = !MorecheckBox->isChecked();
    weather._bHumidityShow = chHumidity->isChecked();
    weather._bPM25Show = chPM->isChecked();
    weather._bTempShow = chTemp->isChecked();
    weather._bWearShow = chWear->isChecked();
    weather._bWindShow = chWind->isChecked();
    weather._bPlaceShow = chWeather->isChecked();
    weather._strPlace = CityBox->currentText().trimmed();
    weather._preTemp = TempEdit->text().trimmed();
    weather._preWind = WindEdit->text().trimmed();
    weather._preWear = WearEdit->text().trimmed();
    weather._prePM25 = PMEdit->text().trimmed();
    weather._preHumidity = HumidityEdit->text().trimmed();
    QFont font = format.font();
    if (font.pointSize() < 10)
        font.setPointSize(10);
    weather.font = font;
}

void OvWeatherDlg::setApplyEnabled(bool enabled)
{
    OvFrameDialog *frame = frameDialog();
    if (!frame)
        return;
    for (QAbstractButton *button : frame->rowButtons())
        if (OvFrameDialog::standardButton(button) == OvFrameDialog::Apply)
            button->setEnabled(enabled);
}

void OvWeatherDlg::onApply()
{
    if (!item || request)
        return;
    requested = std::make_unique<st_WeatherMediaStru>(item->weatherRecord());
    getParam(requested.get());
    const QString key = cityKeys.keyOf(requested->_strPlace);
    if (key.isEmpty()) {
        OvTipDlg::warning(this, tr("天气设置"), tr("地点输入有误！"), OvFrameDialog::Ok, OvFrameDialog::Ok);
        emit applyFinished(false);
        return;
    }
    setApplyEnabled(false);
    request = new OvParseWeatherData(this, key, requested->_strPlace);
    connect(request, &OvParseWeatherData::finished, this, &OvWeatherDlg::applyAnswer);
}

// Only a good answer is applied; a refused or failed request leaves the item
// as it was, as does one that comes after the item was deleted.
void OvWeatherDlg::applyAnswer()
{
    OvParseWeatherData *answered = request;
    request = nullptr;
    setApplyEnabled(true);
    const bool apply = answered && answered->succeeded() && item;
    if (apply) {
        answered->fillWeatherRecord(*requested);
        requested->playTime = OvWeatherMediaItem::displayLengthMs;
        item->setParams(*requested);
        item->requestThumbnail();
    }
    if (answered)
        answered->deleteLater();
    emit applyFinished(apply);
}
