#include "run/Converter.h"
#include "CodePage.h"
#include "conversion/Conversion.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <sstream>
#include <sys/resource.h>

namespace {

const std::string DIAGRAM =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg width=\"1\" height=\"1\">\n"
    "<g id=\"S3l0r0w1h1x0y0|p|1\">\n<rect x=\"1\" y=\"2\" width=\"30\" height=\"21\"/>\n"
    "<text>5</text>\n<text>Cste</text>\n</g>\n</svg>\n";

class ConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(dir / "svg");
        options.progressFile = dir / "progtolvern";
        options.stopFile = dir / "killtolvern";
        options.clock = [] { return std::time_t(1700000000); };
        options.trace = false;
        options.out = &out;
        options.err = &err;
    }

    int run(const std::string& list) {
        writeFile(dir / "input_files", list);
        out.str("");
        int code = runConverter({dir / "svg", dir / "model.mdl", dir / "input_files"}, options);
        return code;
    }

    TempDir dir;
    ConverterOptions options;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ConverterTest, KeepsTheListedDiagramsInListOrder) {
    writeFile(dir / "svg/a.SVG", DIAGRAM);
    writeFile(dir / "svg/c.svg", DIAGRAM);
    // The last line counts whole without a line feed.
    EXPECT_EQ(run("c.svg\nb.txt\r\na.SVG"), EXIT_DONE);
    const size_t c = out.str().find("\"" + (dir / "svg/c.svg") + "\" converting ... done\n");
    const size_t a = out.str().find("\"" + (dir / "svg/a.SVG") + "\" converting ... done\n");
    ASSERT_NE(c, std::string::npos);
    ASSERT_NE(a, std::string::npos);
    EXPECT_LT(c, a);
    EXPECT_EQ(out.str().find("b.txt"), std::string::npos);
    const std::string progress = "MDL変換処理を実行中です(1/2)\n";
    EXPECT_EQ(readFile(dir / "progtolvern"), CodePage::utf8ToAnsi(progress).value_or(progress));
    EXPECT_TRUE(fileExists(dir / "model.mdl"));
}

TEST_F(ConverterTest, AnEmptyListStillGivesAModel) {
    EXPECT_EQ(run(""), EXIT_DONE);
    const std::string model = readFile(dir / "model.mdl");
    EXPECT_NE(model.find("    ReportName                       \"simulink-default.rpt\"\n  }\n}\n"),
              std::string::npos);
    EXPECT_EQ(out.str(), "[tolvern version 1.0.23]\nmodifying ... done\nprinting ... done\n");
    EXPECT_EQ(err.str(), out.str()) << "the progress texts go to both streams";
}

TEST_F(ConverterTest, ARunGivenAPlaceForItsModelLeavesTheModelThere) {
    writeFile(dir / "svg/a.svg", DIAGRAM);
    Conversion* kept = nullptr;
    options.keptModel = &kept;
    EXPECT_EQ(run("a.svg\n"), EXIT_DONE);
    ASSERT_NE(kept, nullptr);
    const std::unique_ptr<Conversion> model(kept);
    EXPECT_EQ(model->system_names.size(), 1u);
    EXPECT_EQ(model->elements.size(), 2u) << "the Constant block and the end of the file";

    // A run that fails leaves its model there too.
    kept = nullptr;
    EXPECT_EQ(run("missing.svg\n"), EXIT_OPEN_ERROR);
    ASSERT_NE(kept, nullptr);
    delete kept;
}

TEST_F(ConverterTest, FilesThatDoNotOpenEndTheRunWithoutAModel) {
    writeFile(dir / "svg/a.svg", DIAGRAM);
    EXPECT_EQ(run("a.svg\nmissing.svg\n"), EXIT_OPEN_ERROR);
    EXPECT_NE(err.str().find("\"" + (dir / "svg/missing.svg") + "\" open error\n"), std::string::npos);
    EXPECT_FALSE(fileExists(dir / "model.mdl"));

    writeFile(dir / "input_files", "a.svg\n");
    EXPECT_EQ(runConverter({dir / "svg", dir / "model.mdl", dir / "no-list"}, options), EXIT_OPEN_ERROR);
    EXPECT_EQ(runConverter({dir / "svg", dir / "no-folder/model.mdl", dir / "input_files"}, options),
              EXIT_OPEN_ERROR);
    EXPECT_EQ(runConverter({dir / "svg", dir / "model.mdl"}, options), EXIT_OPEN_ERROR);
    EXPECT_NE(err.str().find("\"" + (dir / "no-list") + "\" open error\n"), std::string::npos);
    EXPECT_NE(err.str().find("\"" + (dir / "no-folder/model.mdl") + "\" open error\n"), std::string::npos);
    // Like the progress texts, a file that does not open is told on both streams.
    for (const std::string& path : {dir / "svg/missing.svg", dir / "no-list", dir / "no-folder/model.mdl"})
        EXPECT_NE(out.str().find("\"" + path + "\" open error\n"), std::string::npos) << path;
}

TEST_F(ConverterTest, ACancelKeepsThePreviousModel) {
    writeFile(dir / "svg/a.svg", DIAGRAM);
    writeFile(dir / "model.mdl", "previous model\n");
    writeFile(dir / "killtolvern", "");
    EXPECT_EQ(run("a.svg\n"), EXIT_DONE);
    EXPECT_EQ(out.str(),
              "[tolvern version 1.0.23]\n\"" + (dir / "svg/a.svg") + "\" converting ... canceled\n");
    EXPECT_EQ(err.str(), out.str());
    EXPECT_EQ(readFile(dir / "model.mdl"), "previous model\n");
}

TEST_F(ConverterTest, AWriteErrorKeepsThePreviousModelAndFails) {
    writeFile(dir / "svg/a.svg", DIAGRAM);
    writeFile(dir / "model.mdl", "previous model\n");
    writeFile(dir / "input_files", "a.svg\n");
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const int code = runConverter({dir / "svg", dir / "model.mdl", dir / "input_files"}, options);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(code, EXIT_OPEN_ERROR);
    EXPECT_NE(err.str().find("\"" + (dir / "model.mdl") + "\" write error\n"), std::string::npos);
    EXPECT_EQ(readFile(dir / "model.mdl"), "previous model\n");
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".model.mdl"), std::string::npos) << entry.path();
}

TEST_F(ConverterTest, TheProgressFileIsNeverFollowedThroughALink) {
    writeFile(dir / "svg/a.svg", DIAGRAM);
    writeFile(dir / "elsewhere", "untouched\n");
    std::filesystem::create_symlink(dir / "elsewhere", dir / "progtolvern");
    EXPECT_EQ(run("a.svg\n"), EXIT_OPEN_ERROR);
    EXPECT_NE(err.str().find("\"progtolvern\" open error\n"), std::string::npos);
    EXPECT_EQ(readFile(dir / "elsewhere"), "untouched\n");
}

TEST_F(ConverterTest, CallsThatExpandPastTheLimitAreRefused) {
    // Each function calls the next one twice, so every call subsystem doubles the copies of the rest.
    for (int f = 0; f < 12; ++f) {
        std::string calls;
        for (int c = 0; c < 2 && f < 11; ++c)
            calls += "<g id=\"S" + std::to_string(4 + c) +
                     "l0r0w3h1x0y0|p|1\">\n<rect x=\"1\" y=\"2\" width=\"3\" "
                     "height=\"4\"/>\n<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>\n<text>f" +
                     std::to_string(f + 1) + "</text>\n<text>CallFx</text>\n</g>\n";
        writeFile(dir / ("svg/p_f" + std::to_string(f) + ".svg"),
                  DIAGRAM.substr(0, DIAGRAM.size() - 7) + calls + "</svg>\n");
    }
    std::string list;
    for (int f = 0; f < 12; ++f)
        list += "p_f" + std::to_string(f) + ".svg\n";
    writeFile(dir / "model.mdl", "previous model\n");
    options.elementLimit = 500;
    options.expansionLimit = 4;
    EXPECT_EQ(run(list), EXIT_OPEN_ERROR);
    EXPECT_NE(err.str().find("\"" + (dir / "model.mdl") +
                             "\" not written: the diagrams expand to more than 500 "
                             "model elements\n"),
              std::string::npos);
    EXPECT_EQ(readFile(dir / "model.mdl"), "previous model\n");
}

TEST_F(ConverterTest, ALargeProgramIsWrittenPastTheLeastLimit) {
    // 300 diagrams of one constant each: more elements than the least limit, none of them copied.
    std::string list;
    for (int f = 0; f < 300; ++f) {
        writeFile(dir / ("svg/p_f" + std::to_string(f) + ".svg"), DIAGRAM);
        list += "p_f" + std::to_string(f) + ".svg\n";
    }
    options.elementLimit = 100;
    EXPECT_EQ(run(list), EXIT_DONE) << out.str();
    const std::string model = readFile(dir / "model.mdl");
    size_t constants = 0;
    std::istringstream lines(model);
    for (std::string line; std::getline(lines, line);)
        constants += line == "          BlockType                  Constant";
    EXPECT_EQ(constants, 300u);
}

} // namespace
