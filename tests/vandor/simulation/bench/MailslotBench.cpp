// Benchmark: samples sent through the mailslot into the variable table and a shown result graph, with the
// user-interface thread's longest pause while they arrive. Run by scripts/bench-mailslot; not a test.
//
//     vandor_mailslot_bench [samples] [records per message]
#include "app/CLumasetApp.h"
#include "mfc/QtUserDialogs.h"
#include "simulation/CSimGraphDlg.h"
#include "simulation/MailslotReader.h"
#include "simulation/SimVarList.h"

#include "Mailslot.h"
#include "TestSupport/ScratchFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const long samples = argc > 1 ? std::atol(argv[1]) : 1000000;
    const int perMessage = argc > 2 ? std::atoi(argv[2]) : 1;
    if (samples <= 0 || perMessage <= 0) {
        std::fprintf(stderr, "usage: %s [samples] [records per message]\n", argv[0]);
        return 2;
    }

    const TestSupport::ScratchFolder scratch("vandor-bench");
    const fs::path& folder = scratch.path();
    fs::create_directories(folder / "runtime");
    fs::permissions(folder / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    ::setenv("XDG_RUNTIME_DIR", (folder / "runtime").c_str(), 1);

    QApplication application(argc, argv);
    // Unknown names and the end of the run are not what is measured: their boxes are not shown.
    struct SilentDialogs : QtUserDialogs {
        void message(const std::string&, const std::string&) override {}
    } silent;
    CLumasetApp app((folder / "work").string(), &silent);
    bool ownsVars = false;
    if (!app.session.simVars) {
        app.session.simVars = new SimVarList;
        ownsVars = true;
    }
    app.session.simStart = 0;
    app.session.simInterval = 1;
    app.session.simEnd = double(samples);
    app.session.simVars->SetMonitor(SimVarFileLevel, "level", true);
    auto* graph = new CSimGraphDlg(nullptr);
    app.session.simVars->SetGraph(0, graph);
    app.session.simVars->SetGraphShown(0, true);
    graph->minimumEdit()->setText("-1");
    graph->maximumEdit()->setText("1");
    graph->Reset(app.session.simStart, app.session.simEnd, app.session.simInterval);
    graph->resize(640, 420);
    graph->show();

    std::string error;
    if (!MailslotReader::Start(app.session, app.dialogs, &error)) {
        std::fprintf(stderr, "cannot create the mailslot: %s\n", error.c_str());
        return 1;
    }

    // The user-interface thread's pauses: a 5 ms timer notes the longest gap between its ticks. The
    // thread runs an event loop as the program's does, idle while nothing is to be done, and ends it
    // once every sample has reached the graph.
    QElapsedTimer clock;
    qint64 lastTick = 0, longestPause = 0;
    QEventLoop loop;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        qint64 now = clock.elapsed();
        longestPause = std::max(longestPause, now - lastTick);
        lastTick = now;
        if (graph->SampleCount() >= samples || now >= 600000)
            loop.quit();
    });
    ticker.start(5);

    clock.start();
    std::thread sender([samples, perMessage] {
        auto writer = Mailslot::Writer::open(MailslotReader::mailslotName);
        if (!writer)
            return;
        std::string message;
        char record[64];
        for (long i = 0; i < samples;) {
            message.clear();
            for (int k = 0; k < perMessage && i < samples; ++k, ++i) {
                // As the harness prints it: name, comma, "%f".
                std::snprintf(record, sizeof record, "%slevel,%f", k ? ";" : "", std::sin(i * 1e-4));
                message += record;
            }
            message += '\0';
            writer->write(message);
        }
        writer->write("end", 4);
    });
    loop.exec();
    const double seconds = clock.elapsed() / 1000.0;
    sender.join();
    MailslotReader::Shutdown();

    const int arrived = graph->SampleCount();
    const double value = app.session.simVars->GetValue(0);
    std::printf("samples sent:            %ld (%d per message)\n", samples, perMessage);
    std::printf("samples in the graph:    %d\n", arrived);
    std::printf("last value in the table: %f\n", value);
    std::printf("time:                    %.3f s\n", seconds);
    std::printf("samples per second:      %.0f\n", arrived / seconds);
    std::printf("longest UI pause:        %lld ms\n", static_cast<long long>(longestPause));

    app.session.simVars->SetGraph(0, nullptr);
    delete graph;
    if (ownsVars) {
        delete app.session.simVars;
        app.session.simVars = nullptr;
    }
    return arrived == samples ? 0 : 1;
}
