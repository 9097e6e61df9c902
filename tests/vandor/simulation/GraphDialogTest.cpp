// The result graph window: reset, samples, painting on degenerate ranges, and a picture of a series
// that is still growing.
#include "app/CLumasetApp.h"
#include "simulation/CSimGraphDlg.h"
#include "simulation/SimVarList.h"

#include "TestSupport/ScratchFolder.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

// Paints the graph into an image of the given size and counts its yellow pixels (frame and data line).
int yellowPixels(CSimGraphDlg& graph, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    graph.Redraw(painter, width, height);
    painter.end();
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            count += image.pixel(x, y) == qRgb(255, 255, 0);
    return count;
}

} // namespace

TEST(GraphDialog, APartlyFilledSeriesIsDrawnUpToItsNewestSample) {
    CSimGraphDlg graph(nullptr);
    graph.minimumEdit()->setText("-1.5");
    graph.maximumEdit()->setText("1.5");
    graph.Reset(0, 10000, 10); // 1000 samples fill the width
    std::vector<double> values;
    for (int i = 0; i < 600; ++i)
        values.push_back(std::sin(i * 0.02) * std::exp(-i * 0.002));
    graph.AddValues(values);
    EXPECT_EQ(graph.SampleCount(), 600);

    graph.resize(560, 380);
    graph.show();
    QApplication::processEvents();
    std::filesystem::create_directories(GUI_SHOT_DIR);
    EXPECT_TRUE(graph.grab().save(QString(GUI_SHOT_DIR) + "/simulation-graph-partial.png"));

    // Only the frame is yellow without samples; the line adds to it.
    CSimGraphDlg empty(nullptr);
    const int frameOnly = yellowPixels(empty, 300, 200);
    EXPECT_EQ(frameOnly, 2 * 300 + 2 * 200 - 4);
    EXPECT_GT(yellowPixels(graph, 300, 200), frameOnly + 100);
}

TEST(GraphDialog, RepaintsWhileGrowingMatchAPaintOfTheWholeSeries) {
    auto picture = [](CSimGraphDlg& graph) {
        QImage image(300, 200, QImage::Format_RGB32);
        QPainter painter(&image);
        graph.Redraw(painter, 300, 200);
        return image;
    };
    std::vector<double> values;
    for (int i = 0; i < 5000; ++i)
        values.push_back(std::sin(i * 0.01) * 50 + (i % 7));
    CSimGraphDlg growing(nullptr), whole(nullptr);
    for (CSimGraphDlg* graph : {&growing, &whole}) {
        graph->minimumEdit()->setText("-60");
        graph->maximumEdit()->setText("60");
        graph->Reset(0, 4000, 1); // the last thousand samples lie beyond the range
    }
    for (size_t at = 0; at < values.size(); at += 333) {
        size_t end = std::min(values.size(), at + 333);
        growing.AddValues(std::vector<double>(values.begin() + long(at), values.begin() + long(end)));
        picture(growing);
    }
    whole.AddValues(values);
    EXPECT_EQ(picture(growing), picture(whole));

    // After a reset the old line is gone.
    growing.Reset(0, 4000, 1);
    whole.Reset(0, 4000, 1);
    growing.AddValues({1, 2, 3});
    whole.AddValues({1, 2, 3});
    EXPECT_EQ(picture(growing), picture(whole));
}

// Before a minimum and a maximum are typed the graph follows the values; a typed range stays.
TEST(GraphDialog, WithoutATypedRangeTheValuesSetIt) {
    CSimGraphDlg graph(nullptr);
    graph.Reset(0, 10000, 100);
    graph.AddValues({10, 14});
    graph.AddValues({20, 12});
    const auto [low, high] = graph.ValueRange();
    EXPECT_LT(low, 10);
    EXPECT_GT(high, 20);
    EXPECT_LT(high - low, 20); // room to grow, not a range far beyond the values
    EXPECT_GT(yellowPixels(graph, 300, 200), 2 * 300 + 2 * 200 - 4 + 20); // a line, not the frame alone
    graph.resize(560, 380);
    graph.show();
    QApplication::processEvents();
    std::filesystem::create_directories(GUI_SHOT_DIR);
    EXPECT_TRUE(graph.grab().save(QString(GUI_SHOT_DIR) + "/simulation-graph-untyped-range.png"));

    // One value alone still gets a range around it.
    graph.Reset(0, 10000, 100);
    graph.AddValue(5);
    const auto [single, above] = graph.ValueRange();
    EXPECT_LT(single, 5);
    EXPECT_GT(above, 5);

    graph.minimumEdit()->setText("-1");
    graph.maximumEdit()->setText("1");
    graph.Reset(0, 10000, 100);
    graph.AddValues({10, 20});
    EXPECT_EQ(graph.ValueRange(), std::make_pair(-1.0, 1.0));
}

TEST(GraphDialog, DegenerateRangesPaintAndEnd) {
    struct Case {
        const char* yMin;
        const char* yMax;
        double start, end, interval;
    } cases[] = {
        {"", "", 0, 10000, 100},               // empty edits: both 0
        {"5", "5", 0, 10000, 100},             // empty value range
        {"0", "0.5", 0, 10000, 100},           // magnitude below 1: no step
        {"-1e300", "1e300", 0, 1e300, 1e-300}, // an infinite sample range
        {"0", "100", 0, 10000, 0},             // interval 0
        {"nan", "inf", 0, 10000, 100},
        {"-1000000000", "1", 0, 1e12, 1}, // a billion ticks at the given step
    };
    for (const Case& c : cases) {
        CSimGraphDlg graph(nullptr);
        graph.minimumEdit()->setText(c.yMin);
        graph.maximumEdit()->setText(c.yMax);
        graph.Reset(c.start, c.end, c.interval);
        graph.AddValues({0.0, 1.0, std::nan(""), 1e308, -1e308, 3.0});
        EXPECT_GT(yellowPixels(graph, 200, 150), 400) << c.yMin << ".." << c.yMax; // painted and ended
    }
}

TEST(GraphDialog, ResetEmptiesTheSeriesAndCloseHidesAndClearsTheShownFlag) {
    // The graph finds its record in the application's current table.
    TestSupport::ScratchFolder folder{"vandor-graph"};
    CLumasetApp app((folder / "work").string());
    SimVarList& vars = *app.session.simVars;
    vars.SetMonitor(1, "v", true);
    CSimGraphDlg graph(nullptr, &app.session);
    vars.SetGraph(0, &graph);
    vars.SetGraphShown(0, true);
    graph.AddValues({1, 2, 3});
    graph.Reset(0, 100, 1);
    EXPECT_EQ(graph.SampleCount(), 0);

    graph.show();
    QTest::keyClick(&graph, Qt::Key_Return);
    QTest::keyClick(&graph, Qt::Key_Escape);
    EXPECT_TRUE(graph.isVisible());
    graph.closeButton()->click();
    EXPECT_FALSE(graph.isVisible());
    EXPECT_FALSE(vars.IsGraphShown(0));
    EXPECT_EQ(vars.GetGraph(0), &graph); // hidden, not destroyed
    vars.SetGraph(0, nullptr);
}
