#include "reading/DiagramReadAhead.h"
#include "conversion/Console.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

const std::string DIAGRAM =
    "<svg width=\"1\">\n<g id=\"S3l0r0w1h1x0y0|p|1\">\n<rect x=\"1\" y=\"2\" width=\"30\" "
    "height=\"21\"/>\n<text>5</text>\n<text>Cste</text>\n</g>\n</svg>\n";

TEST(DiagramReadAhead, HandsEveryFileOverInListOrder) {
    // More files than are read ahead, so that buffers of taken files are used again.
    struct Case {
        std::string name;
        std::string text; // empty: a folder of that name, or nothing when the name says "missing"
        InputFile::Status status;
        int result;
        size_t constants;
    };
    const std::vector<Case> cases = {
        {"a.svg", DIAGRAM, InputFile::Status::Read, 0, 1},
        {"missing.svg", "", InputFile::Status::OpenFailed, 0, 0},
        {"b.svg", "<svg width=\"1\">\n<rect x=\"\"/>\n</svg>\n", InputFile::Status::Read, 1, 0},
        {"folder.svg", "", InputFile::Status::NotRegular, 0, 0},
        {"large.svg", DIAGRAM + std::string(200, ' '), InputFile::Status::TooLarge, 0, 0},
        {"c.svg", DIAGRAM, InputFile::Status::Read, 0, 1},
        {"d.svg", DIAGRAM, InputFile::Status::Read, 0, 1},
    };
    TempDir dir;
    std::vector<std::string> paths;
    for (const Case& c : cases) {
        if (!c.text.empty())
            writeFile(dir / c.name, c.text);
        else if (c.status == InputFile::Status::NotRegular)
            std::filesystem::create_directory(dir / c.name);
        paths.push_back(dir / c.name);
    }
    DiagramReadAhead files(paths, DIAGRAM.size() + 100, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiagramReadAhead::File& file = files.next();
        ASSERT_EQ(file.status, c.status);
        if (file.status != InputFile::Status::Read)
            continue;
        Conversion model;
        model.system_names = {c.name};
        model.svg_file_no = 1;
        std::ostringstream err;
        model.console = Console(discardedText(), err);
        EXPECT_EQ(file.parsed.applyTo(model, groupLowering()), c.result);
        EXPECT_EQ(blocksOfType(model, "Constant").size(), c.constants);
        EXPECT_EQ(err.str().find("parse error") != std::string::npos, c.result != 0) << err.str();
    }
    EXPECT_THROW(files.next(), std::logic_error);
}

TEST(DiagramReadAhead, StopsWhenLeftBeforeTheLastFile) {
    // A run that ends early (an open error, a cancel) leaves files unread; the reader stops and is waited
    // for.
    TempDir dir;
    writeFile(dir / "a.svg", DIAGRAM);
    std::vector<std::string> paths(50, dir / "a.svg");
    for (size_t taken : {0u, 1u, 10u}) {
        DiagramReadAhead files(paths, 1 << 20, false);
        for (size_t i = 0; i < taken; ++i)
            EXPECT_EQ(files.next().status, InputFile::Status::Read);
    }
}

TEST(DiagramReadAhead, HandsEveryFileOverThroughAnyWindow) {
    // Windows of one file, of a few files, and of fewer bytes than one file holds: the reader and the taker
    // wait for each other in every way, and every file still comes, in order.
    TempDir dir;
    std::vector<std::string> paths;
    for (int i = 0; i < 40; ++i) {
        std::string name = "f" + std::to_string(i) + ".svg";
        // Every seventh file is large, and every eleventh is missing.
        if (i % 11 != 5)
            writeFile(dir / name,
                      i % 7 == 3 ? "<!--" + std::string(50000, ' ') + "-->\n" + DIAGRAM : DIAGRAM);
        paths.push_back(dir / name);
    }
    const DiagramReadAhead::Window windows[] = {{1, 1 << 20}, {3, 1 << 20}, {4, 1000}, {16, 16u << 20}};
    for (const DiagramReadAhead::Window& window : windows) {
        SCOPED_TRACE(std::to_string(window.files) + " files, " + std::to_string(window.bytes) + " bytes");
        DiagramReadAhead files(paths, 1 << 20, false, window);
        for (int i = 0; i < 40; ++i) {
            DiagramReadAhead::File& file = files.next();
            ASSERT_EQ(file.status, i % 11 == 5 ? InputFile::Status::OpenFailed : InputFile::Status::Read)
                << i;
            if (file.status != InputFile::Status::Read)
                continue;
            Conversion model;
            model.system_names = {"f.svg"};
            model.svg_file_no = 1;
            std::ostringstream out;
            model.console = Console(out, out);
            EXPECT_EQ(file.parsed.applyTo(model, groupLowering()), 0) << i;
            EXPECT_EQ(blocksOfType(model, "Constant").size(), 1u) << i;
        }
        EXPECT_THROW(files.next(), std::logic_error);
    }
}

} // namespace
