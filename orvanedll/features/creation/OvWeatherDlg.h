#pragma once
// The weather page ("天气"): the place as a province and a city, which lines
// the item shows with the fixed text before each value, single or multiple
// lines, and the font and colours of the text.
//
// setParam takes the OvWeatherMediaItem * to edit; getParam writes the
// fields the page edits into an st_WeatherMediaStru * and leaves the others.
// Apply asks the weather service for the chosen place without blocking the
// window: Apply stays disabled until the answer (or the client's time
// limit), and the answer is applied only to an item that still exists. A
// place without a city key is refused with a message and nothing is sent.
#include "dialogs/OvDialogContentBase.h"
#include "features/creation/OvTextMediaLook.h"
#include "features/creation/OvWeatherPlaces.h"
#include "media/OvParseWeatherData.h"
#include "media/OvWeatherMediaItem.h"

#include <QPointer>
#include <QTextCharFormat>

#include <memory>

class QComboBox;
class QFontComboBox;
class QLineEdit;
struct st_WeatherMediaStru;
namespace OvUILIB {
class OvColorSelectBtn;
class OvToolButton;
}

class OvWeatherDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    // The city key list is the shipped one unless one is given.
    explicit OvWeatherDlg(QWidget *parent = nullptr);
    OvWeatherDlg(const OvCityKeyMap &keys, QWidget *parent);
    ~OvWeatherDlg() override;

    void setParam(void *item) override;
    void getParam(void *out) override;
    void onApply() override;

    // Chooses the province that lists the place and then the place.
    void selectCity(const QString &place);
    const QTextCharFormat &textFormat() const { return format; }
    const OvWeatherPlaces &places() const { return *placeLists; }
    // The request of a running Apply, or null.
    OvParseWeatherData *pendingRequest() const { return request; }

signals:
    // An Apply ended: the answer was applied to the item (true), or nothing
    // was (false: no key, no answer in time, or the item is gone).
    void applyFinished(bool applied);

public slots:
    void on_btn_clicked();
    void on_fontComboBox_currentFontChanged(const QFont &font);
    void on_FontSizeChange(const QString &text);
    void on_ProviceChange(const QString &province);

private:
    void build();
    void buildFontRow();
    void buildLines();
    void applyAnswer();
    void setApplyEnabled(bool enabled);

    QTextCharFormat format;
    OvCityKeyMap cityKeys;
    QPointer<OvWeatherMediaItem> item;
    std::unique_ptr<OvWeatherPlaces> placeLists;
    QPointer<OvParseWeatherData> request;
    std::unique_ptr<st_WeatherMediaStru> requested;

    OvTextMediaLook::FontRow look;
    OvUILIB::OvToolButton *chWeather = nullptr;
    OvUILIB::OvToolButton *chTemp = nullptr;
    OvUILIB::OvToolButton *chWind = nullptr;
    OvUILIB::OvToolButton *chHumidity = nullptr;
    OvUILIB::OvToolButton *chPM = nullptr;
    OvUILIB::OvToolButton *chWear = nullptr;
    OvUILIB::OvToolButton *MorecheckBox = nullptr;
    QComboBox *ProviceBox = nullptr;
    QComboBox *CityBox = nullptr;
    QLineEdit *TempEdit = nullptr;
    QLineEdit *WindEdit = nullptr;
    QLineEdit *HumidityEdit = nullptr;
    QLineEdit *PMEdit = nullptr;
    QLineEdit *WearEdit = nullptr;
};
