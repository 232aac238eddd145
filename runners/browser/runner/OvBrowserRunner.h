#pragma once
// The web page runner's one window: a title bar, a header with the
// navigation controls, the page size and the engine choice, and the tabs.
// It stays parked off-screen while it only renders, comes onto the desktop
// for a setting phase, and hands every rendered page to the main program
// through its frame memory.
#include "media/BrowserParams.h"
#include "runner/OvBrowserFrames.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TabWidget;
class UrlLineEdit;
class WebView;
namespace OvUILIB {
class OvToolButton;
}

using st_WebPageParam = BrowserParams;

// Set by a start without arguments: no link, a frameless window of its own.
bool &standAloneMode();

class OvBrowserRunner : public QWidget
{
    Q_OBJECT
public:
    static constexpr int parkedPosition = -99999;
    // How soon a dropped frame is tried again.
    static constexpr int owedFrameInterval = 30;

    explicit OvBrowserRunner(const st_WebPageParam &params = st_WebPageParam(), QWidget *parent = nullptr);
    ~OvBrowserRunner() override;

    void applyParams(const st_WebPageParam &params);
    st_WebPageParam currentParams() const;
    void setOnScreen(bool on);
    bool isParked() const { return parked; }
    void loadUrl(const QUrl &url);
    QUrl currentUrl() const;
    QString title() const;
    QSize pageSize() const;
    bool isMuted() const;
    void setMuted(bool muted);
    void writeWholeFrame();
    void onPageSizeText(const QString &text);
    void onEngineChanged(int index);

    TabWidget *tabs() const { return tabWidget; }
    OvBrowserFrames &frames() { return frameMemory; }
    const QStringList &addressHistory() const { return history; }

Q_SIGNALS:
    void loadFinished(bool success, const QImage &picture);
    void iconChanged(const QIcon &icon);
    void settingDone();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void lineEditReturnPressed();
    void vebViewChanged(const QUrl &url);

private:
    void setupForm();
    QWidget *makeTitleBar();
    QWidget *makeHeader();
    void createFrameMemory();
    void connectSignals();
    void onTabLoadFinished(bool success);
    void onCurrentViewChanged(WebView *view);
    void writeFrame();
    void writeRegion(const QPoint &point, const QImage &image);
    void retryOwedFrame();
    bool kitView() const;

    QStringList history;
    OvBrowserFrames frameMemory;
    TabWidget *tabWidget = nullptr;
    QLabel *titleLabel = nullptr;
    OvUILIB::OvToolButton *maxButton = nullptr;
    OvUILIB::OvToolButton *okButton = nullptr;
    OvUILIB::OvToolButton *backButton = nullptr;
    OvUILIB::OvToolButton *forwardButton = nullptr;
    OvUILIB::OvToolButton *reloadButton = nullptr;
    UrlLineEdit *urlEdit = nullptr;
    QComboBox *sizeBox = nullptr;
    QComboBox *defaultMode = nullptr;
    QPushButton *toolButton = nullptr;
    QPointer<WebView> shownView;
    QTimer owedFrameRetry;
    bool parked = false;
};
