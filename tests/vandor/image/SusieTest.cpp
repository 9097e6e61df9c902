/*
 * Checks image loading and drawing through the plugin list: a picture is written to a scratch
 * folder, Susie_Plugins_loadImage reads it, and the plugin that took it is then found in
 * plugins.latest. The tests look at the size and pixels kept there, at the scaled drawing, and at
 * the error codes for files that cannot be loaded. The list has to be set up before a load and
 * finished afterwards, which the fixture does around each test.
 */
#include "Susie.h"
#include "Errors.h"
#include "ErrorsUi.h"
#include "Except3.h"
#include "TestSupport/ScratchFolder.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class SusieTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Errors are reset before and after each test, so one left behind by a test cannot reach
        // the next.
        Errors_reset();
        Susie_Plugins_init(&plugins, "/opt/vandor");
    }
    void TearDown() override {
        Susie_Plugins_finish(&plugins);
        Errors_reset();
    }

    // A 6 × 4 picture, red on the left half and blue on the right, saved in the given format.
    std::string picture(const std::string& name, const char* format) {
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(Qt::blue);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 3; ++x)
                image.setPixelColor(x, y, Qt::red);
        std::string path = (folder / name).string();
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // string, so a failed save is only noted here.
        EXPECT_TRUE(image.save(QString::fromStdString(path), format));
        return path;
    }

    std::string bytes(const std::string& name, const std::string& content) {
        std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    TestSupport::ScratchFolder scratch{"vandor-susie"};
    // Refers to the path inside scratch, so scratch has to be declared first.
    const fs::path& folder = scratch.path();
    Susie_Plugins plugins;
};

// Returns the message of the error that body throws. If nothing is thrown the test fails and an
// empty message comes back, so the caller's comparisons still run. Other exception types pass
// through.
template <class Body> Errors_Msg reportedBy(Body&& body) {
    try {
        body();
    } catch (const Except3_Error& e) {
        return e.msg();
    }
    ADD_FAILURE() << "no error was reported";
    return Errors_Msg{};
}

} // namespace

TEST_F(SusieTest, DecodesPngJpegAndGif) {
    // Qt writes no GIF: that one is a fixture.
    for (const char* format : {"PNG", "JPG", "GIF"}) {
        std::string path = std::string(format) == "GIF" ? std::string(FIXTURE_DIR) + "/vandor/red-blue.gif"
                                                        : picture(std::string("p.") + format, format);
        Susie_Plugins_loadImage(&plugins, path);
        ASSERT_NE(plugins.latest, nullptr) << format;
        const Susie_Plugin& plugin = *plugins.latest;
        EXPECT_EQ(plugin.width, 6) << format;
        EXPECT_EQ(plugin.height, 4) << format;
        EXPECT_GT(plugin.depth, 0) << format;
        EXPECT_GT(plugin.imageSize, 0) << format;
        // The corner lies in the red half. Limits are used instead of exact values because JPEG
        // changes colours slightly.
        QColor left = plugin.picture.pixelColor(0, 0);
        EXPECT_GT(left.red(), 200) << format;
        EXPECT_LT(left.blue(), 60) << format;
    }
}

TEST_F(SusieTest, DrawingScalesThePictureByTheZoom) {
    Susie_Plugins_loadImage(&plugins, picture("p.png", "PNG"));
    QImage canvas(40, 40, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the canvas before pixels
        // are read.
        QPainter painter(&canvas);
        Susie_Plugin_draw(plugins.latest, painter, 10, 5, 2.0f, 1.5f);
    }
    // The 6 × 4 picture becomes 12 × 6 at (10, 5), covering x 10 to 21 and y 5 to 10. Red ends at
    // x 15, and the white points lie one pixel outside.
    EXPECT_EQ(canvas.pixelColor(10, 5), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(15, 10), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(21, 10), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(9, 5), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(22, 10), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(10, 11), QColor(Qt::white));
}

TEST_F(SusieTest, LoadingAnotherImageReplacesThePicture) {
    Susie_Plugins_loadImage(&plugins, picture("p.png", "PNG"));
    // Both sides differ from the first picture's 6 × 4, so a size left over from it would show.
    QImage wide(9, 2, QImage::Format_RGB32);
    wide.fill(Qt::green);
    std::string path = (folder / "w.png").string();
    ASSERT_TRUE(wide.save(QString::fromStdString(path), "PNG"));
    Susie_Plugin_loadImage(plugins.latest, path);
    EXPECT_EQ(plugins.latest->width, 9);
    EXPECT_EQ(plugins.latest->height, 2);
}

TEST_F(SusieTest, UnsupportedOrBrokenImagesAreReported) {
    std::string text = bytes("notes.png", "just some text");
    Errors_Msg unsupported = reportedBy([&] { Susie_Plugins_loadImage(&plugins, text); });
    EXPECT_EQ(unsupported.code, Susie_Err_NotSupportImgType);
    EXPECT_EQ(unsupported.message(), "対応していない画像形式です:" + text);

    // A PNG signature with nothing behind it (the head is zero-filled after the file's 8 bytes).
    std::string truncated = bytes("cut.png", "\x89PNG\r\n\x1a\n");
    int code = reportedBy([&] { Susie_Plugins_loadImage(&plugins, truncated); }).code;
    // Either stage may notice the missing data, the one for the size or the one for the pixels.
    EXPECT_TRUE(code == Susie_Err_GetPictureInfo || code == Susie_Err_GetPicture) << code;

    EXPECT_EQ(reportedBy([&] { Susie_Plugins_loadImage(&plugins, (folder / "none.png").string()); }).code,
              FileX_Err_CannotReadOpen);
}

TEST_F(SusieTest, WithoutAProgramFolderThereIsNoDecoder) {
    Susie_Plugins none;
    Susie_Plugins_init(&none, "");
    EXPECT_EQ(none.head, nullptr);
    // The file is a valid PNG, so the error can only come from the lack of decoders.
    EXPECT_EQ(reportedBy([&] { Susie_Plugins_loadImage(&none, picture("p.png", "PNG")); }).code,
              Susie_Err_NotSupportImgType);
    Susie_Plugins_finish(&none);
}
