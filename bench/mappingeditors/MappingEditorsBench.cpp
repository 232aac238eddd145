// The MIDI mapping editor as the operator opens it: made on all 56 bound
// commands, its first tab filled, then every other tab and effect group
// shown once (so every row is built), shown and painted, and closed without
// a change (the table compared with its snapshot, no file written). Beside
// it in the same run the anchor: a bare QTableWidget of the same 56 rows,
// the same three texts per row and a three-item combo box on each row that
// offers a mode, shown and painted. Prints the median of each, in
// milliseconds, and their ratio; a second row sets the editor beside the
// same table carrying the editor's table style sheet, which styles every
// combo box in it, to tell the look's share from the editor's own work.
#include "common/BenchStats.h"
#include "common/BenchWidgetApp.h"

#include "control/external/OvExternalControlDatas.h"
#include "control/external/OvMidiExtrnalControlManager.h"
#include "control/external/OvMidiIn.h"
#include "control/external/OvMidiKeyEditWidget.h"
#include "control/external/OvMidiOut.h"

#include "midi/OvMemoryMidiBackend.h"

#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 15;

void settle(QWidget &widget)
{
    widget.show();
    QApplication::processEvents();
    widget.repaint();
}

double editorRound(OvMidiExtrnalControlManager &manager)
{
    const auto start = std::chrono::steady_clock::now();
    {
        OvMidiKeyEditWidget editor(nullptr, &manager);
        editor.fillTabs();
        settle(editor);
        for (int tab = 1; tab < editor.tabs()->count(); ++tab) {
            editor.tabs()->setCurrentIndex(tab);
            for (int group = 1; group < editor.groupList()->count(); ++group)
                editor.groupList()->setCurrentRow(group);
        }
        editor.repaint();
    }
    return benchMsSince(start);
}

// The editor's table look, for the second anchor: a sheet on the table
// styles every widget inside it.
const char *const editorTableStyle =
    "QComboBox{background:transparent;}QComboBox QAbstractItemView {background: #2a2a2c;}"
    "QComboBox::drop-down {margin-top:6px;}QTableWidget{background:transparent;border:none;color:#dddddd;}"
    "QTableWidget::item:selected{background:#255085;color:#eeeeee;}"
    "QHeaderView::section{background:#48494c;color:#dddddd;border:none;}";

double anchorRound(OvMidiExtrnalControlManager &manager, bool styled)
{
    OvExternalControlDatas *datas = OvExternalControlDatas::instance();
    const auto start = std::chrono::steady_clock::now();
    {
        QTableWidget table(0, 3);
        table.resize(500, 400);
        if (styled)
            table.setStyleSheet(QString::fromLatin1(editorTableStyle));
        for (const OvExternalControlDatas::Record &record : datas->records()) {
            const MidiInvokeConf conf = manager.invokeConf(record.id);
            const int row = table.rowCount();
            table.insertRow(row);
            table.setItem(row, 0, new QTableWidgetItem(QStringLiteral("       ") + datas->commandName(record.id)));
            table.setItem(row, 1, new QTableWidgetItem());
            table.setItem(row, 2, new QTableWidgetItem(OvMidiExtrnalControlManager::channelText(conf.chno)));
            if (conf.modeSelect) {
                auto *selector = new QComboBox;
                selector->addItems({QStringLiteral("当前模式"), QStringLiteral("实时模式"), QStringLiteral("预编辑模式")});
                table.setCellWidget(row, 1, selector);
            }
        }
        settle(table);
    }
    return benchMsSince(start);
}

} // namespace

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    OvMemoryMidiBackend backend;
    OvMidiBackend::install(&backend);
    {
        OvMidiIn in;
        OvMidiOut out(&in);
        OvMidiExtrnalControlManager manager(&out);
        int key = 0;
        for (const OvExternalControlDatas::Record &record : OvExternalControlDatas::instance()->records()) {
            MidiInvokeConf conf = manager.invokeConf(record.id);
            conf.chno = {key % 2, key % 16 + 1, quint8(key)};
            manager.setInvokeConf(record.id, conf);
            ++key;
        }
        std::vector<double> ours, anchor, styledAnchor;
        for (int round = 0; round < kRounds; ++round) {
            ours.push_back(editorRound(manager));
            anchor.push_back(anchorRound(manager, false));
            styledAnchor.push_back(anchorRound(manager, true));
        }
        std::printf("%-44s %10s %10s %7s  %s\n", "figure (ms, median)", "ours", "anchor", "ratio", "goal");
        printBenchRow("MIDI editor on 56 bindings, opened and closed", BenchStats::median(ours),
                      BenchStats::median(anchor), "<= 2x QTableWidget, < 100 ms");
        printBenchRow("the same beside the table with its style sheet", BenchStats::median(ours),
                      BenchStats::median(styledAnchor), "(the look's own share)");
    }
    OvMidiBackend::install(nullptr);
    return 0;
}
