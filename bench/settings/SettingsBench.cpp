// The system settings dialog against its own pages built bare in the same
// run, each figure the median of a few rounds:
// - ours: the dialog body made, loaded from a store of 300 keys (its page
//   keys among them), laid out, and asked for an unchanged Ok's map;
// - anchor: the same eight pages and the page list constructed from their
//   forms and laid out, with nothing loaded or collected.
// Goal: at most 1.5 x, and under 150 ms.
// Beside it:
// - one password checked through the unlock prompt's road (the stored hash
//   read from the store, PBKDF2-HMAC-SHA-256 at its iterations, a constant
//   time comparison) against OpenSSL's PKCS5_PBKDF2_HMAC alone with the same
//   iterations and salt size. Goal: at most 1.1 x.
// - the marquee's 6000 x 1 colour strip built from a period and a list,
//   against a bare QLinearGradient with the same stops filling the same
//   QImage. Goal: at most 1.2 x.
#include "common/BenchWidgetApp.h"

#include "ui/settings/OvBackupSetting.h"
#include "ui/settings/OvGlobalCloudPlatformSet.h"
#include "ui/settings/OvGlobalOfficeSet.h"
#include "ui/settings/OvGlobalProgramSet.h"
#include "ui/settings/OvGlobalSetDecodeSet.h"
#include "ui/settings/OvGlobalSetGeneralSetPage.h"
#include "ui/settings/OvGlobalSettingNewDlg.h"
#include "ui/settings/OvGlobalTimeCodeSet.h"
#include "ui/settings/OvGlobalUserManageSet.h"
#include "ui/settings/OvSettingsKeyTable.h"

#include "programs/OvColorStrip.h"

#include "common/BenchStats.h"

#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvCloudUserPasswords.h"
#include "smalldialogs/OvLockPassword.h"

#include <openssl/evp.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QListWidget>
#include <QStackedWidget>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kKeys = 300;
constexpr int kRounds = 9;

using Clock = std::chrono::steady_clock;

void fillStore(OvConfiger *store)
{
    OvSettingsKeyTable::registerIn(store);
    store->setConfigValue(QStringLiteral("CloudPlatformSN"), QStringLiteral("bench0001"));
    for (int i = int(OvSettingsKeyTable::keys().size()); i < kKeys; ++i)
        store->registerItem(QStringLiteral("BenchKey%1").arg(i), i, 4 | 8);
}

// Returns the number of keys an unchanged Ok returned (0 is right).
double openOurs(int *returned)
{
    const Clock::time_point start = Clock::now();
    auto *body = new OvGlobalSettingNewDlg;
    body->loadSettings();
    body->setCurPage(0);
    body->resize(836, 528);
    body->ensurePolished();
    (void)body->sizeHint();
    QVariantMap changes;
    body->getParam(&changes);
    delete body;
    const double ms = benchMsSince(start);
    *returned = changes.size();
    return ms;
}

double openAnchor()
{
    const Clock::time_point start = Clock::now();
    auto *body = new QWidget;
    auto *layout = new QHBoxLayout(body);
    auto *list = new QListWidget(body);
    auto *stack = new QStackedWidget(body);
    layout->addWidget(list);
    layout->addWidget(stack);
    list->addItems({"1", "2", "3", "4", "5", "6", "7", "8"});
    stack->addWidget(new OvGlobalSetGeneralSetPage(stack));
    stack->addWidget(new OvGlobalSetDecodeSet(stack));
    stack->addWidget(new OvBackupSetting(stack));
    stack->addWidget(new OvGlobalOfficeSet(stack));
    stack->addWidget(new OvGlobalProgramSet(stack));
    stack->addWidget(new OvGlobalTimeCodeSet(stack));
    stack->addWidget(new OvGlobalUserManageSet(stack));
    stack->addWidget(new OvGlobalCloudPlatformSet(stack));
    body->resize(836, 528);
    body->ensurePolished();
    (void)body->sizeHint();
    delete body;
    return benchMsSince(start);
}

constexpr int kPasswordRounds = 5;
constexpr int kStripRounds = 41;
const QString benchPassword = QStringLiteral("open sesame");

double verifyOurs(OvConfiger *store, bool *accepted)
{
    const Clock::time_point start = Clock::now();
    *accepted = OvLockPassword::verify(*store, benchPassword);
    return benchMsSince(start);
}

double verifyAnchor()
{
    const QByteArray secret = benchPassword.toUtf8();
    unsigned char salt[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    unsigned char key[32];
    const Clock::time_point start = Clock::now();
    PKCS5_PBKDF2_HMAC(secret.constData(), secret.size(), salt, sizeof salt, OvCloudUserPasswords::defaultIterations,
                      EVP_sha256(), sizeof key, key);
    return benchMsSince(start);
}

double stripOurs(QRgb *sample)
{
    const Clock::time_point start = Clock::now();
    QStringList colours{QString(), "#ff0000", "#00ff00", "#0000ff"};
    const QImage strip = OvColorStrip::buildColorStrip(600, colours);
    const double ms = benchMsSince(start);
    *sample = strip.pixel(100, 0);
    return ms;
}

double stripAnchor(const QGradientStops &stops, QRgb *sample)
{
    const Clock::time_point start = Clock::now();
    QImage strip(OvColorStrip::width, OvColorStrip::height, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QLinearGradient gradient(0, 0, OvColorStrip::width, OvColorStrip::height);
    gradient.setStops(stops);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(strip.rect(), gradient);
    painter.end();
    const double ms = benchMsSince(start);
    *sample = strip.pixel(100, 0);
    return ms;
}

// Returns false (with a line on stderr) when a figure's work went wrong.
bool benchPrompt(OvConfiger *store, double *ours, double *anchor)
{
    OvLockPassword::set(*store, benchPassword);
    std::vector<double> our, bare;
    for (int round = 0; round < kPasswordRounds; ++round) {
        bool accepted = false;
        our.push_back(verifyOurs(store, &accepted));
        if (!accepted) {
            std::fprintf(stderr, "the prompt's road refused the right password\n");
            return false;
        }
        bare.push_back(verifyAnchor());
    }
    *ours = BenchStats::median(our);
    *anchor = BenchStats::median(bare);
    return true;
}

bool benchStrip(double *ours, double *anchor)
{
    QStringList colours{QString(), "#ff0000", "#00ff00", "#0000ff"};
    const QGradientStops stops = OvColorStrip::gradientStops(600, colours);
    std::vector<double> our, bare;
    for (int round = 0; round < kStripRounds; ++round) {
        QRgb built = 0, painted = 0;
        our.push_back(stripOurs(&built));
        bare.push_back(stripAnchor(stops, &painted));
        if (built != painted) {
            std::fprintf(stderr, "the strip and the bare gradient differ\n");
            return false;
        }
    }
    *ours = BenchStats::median(our);
    *anchor = BenchStats::median(bare);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    OvConfiger *store = OvConfiger::instance();
    fillStore(store);
    if (store->getLocalConfigKey().size() < kKeys) {
        std::fprintf(stderr, "the store lists %d keys, not %d\n", int(store->getLocalConfigKey().size()), kKeys);
        return 1;
    }
    std::vector<double> ours, anchor;
    for (int round = 0; round < kRounds; ++round) {
        int returned = 0;
        ours.push_back(openOurs(&returned));
        if (returned != 0) {
            std::fprintf(stderr, "an unchanged Ok returned %d keys\n", returned);
            return 1;
        }
        anchor.push_back(openAnchor());
        QApplication::processEvents();
    }
    std::printf("%-44s %10s %10s %7s  %s\n", "figure (ms, median)", "ours", "anchor", "ratio", "goal");
    printBenchRow("settings dialog, 300 keys, unchanged Ok", BenchStats::median(ours), BenchStats::median(anchor),
                  "<= 1.5x bare pages, < 150 ms");
    double promptOurs = 0, promptAnchor = 0, stripOursMs = 0, stripAnchorMs = 0;
    if (!benchPrompt(store, &promptOurs, &promptAnchor) || !benchStrip(&stripOursMs, &stripAnchorMs))
        return 1;
    printBenchRow("unlock prompt, one password checked", promptOurs, promptAnchor, "<= 1.1x PKCS5_PBKDF2_HMAC");
    printBenchRow("marquee colour strip 6000 x 1", stripOursMs, stripAnchorMs, "<= 1.2x bare QLinearGradient fill");
    return 0;
}
