/*
 * Checks how an error is reported, carried as a C++ exception and finally shown. Errors_printf
 * fills a numbered record and throws; reportedBy runs a piece of code, catches its error and
 * returns the record, after which the current record is empty again. An error kept alive stays
 * pending until Errors_finish shows it in the fixture's ui, and with the history enabled earlier
 * pending records are kept beside the current one. The death tests run in a child process, because
 * there the program ends with code 14.
 */
#include "FoundationTest.h"

#include "CodePage.h"
#include "Errors.h"

#include <cerrno>
#include <exception>
#include <thread>

namespace {

using ErrorsTest = FoundationTest;

// Code and message are fixed and only the line number varies, so a test can tell its reports apart
// by line.
[[noreturn]] void reportFileMissing(int line) {
    Errors_printf("filex", line, FileX_Err_CannotReadOpen, "FileX_Err_CannotReadOpen", "missing %s", "a.svg");
}

// Reports an error and keeps it pending: the exception stays alive, so no catch has dealt with it.
std::exception_ptr reportAndKeep(const std::string& message) {
    try {
        Errors_printf("test", 1, Errors_Unofficial, "Errors_Unofficial", "%s", message.c_str());
    } catch (...) {
        // current_exception shares ownership of the exception object, so it outlives this catch
        // for as long as the caller holds the pointer.
        return std::current_exception();
    }
    return nullptr;
}

} // namespace

TEST_F(ErrorsTest, ReportLineHoldsPlaceNumberCodeAndIdInOrder) {
    Errors_Msg first = reportedBy([] { reportFileMissing(117); });
    EXPECT_EQ(first.text, "filex(117) : id = 1, code = 363, FileX_Err_CannotReadOpen, missing a.svg");
    EXPECT_EQ(first.message(), "missing a.svg");
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.file, "filex");
    EXPECT_EQ(first.line, 117);

    // The count goes on from 1 to 2 although the first error has been dealt with.
    Errors_Msg second = reportedBy([] { reportFileMissing(118); });
    EXPECT_EQ(second.number, 2);
}

TEST_F(ErrorsTest, LongReportIsCutToItsFirst1019BytesAndDots) {
    Errors_Msg ascii = reportedBy([] {
        Errors_printf("f", 1, Errors_Unofficial, "Errors_Unofficial", "%s", std::string(1500, 'x').c_str());
    });
    // The limit applies to the whole line. The 46 bytes of place, number, code and id leave room
    // for 973 of the 1,500 letters, and the dots bring 1,019 to 1,022.
    EXPECT_EQ(ascii.text.size(), 1022u);
    EXPECT_EQ(ascii.text.substr(1019), "...");

    // Multibyte characters are never split by the cut.
    std::string japanese;
    for (int i = 0; i < 500; ++i)
        japanese += "あ";
    Errors_Msg cut = reportedBy(
        [&] { Errors_printf("f", 1, Errors_Unofficial, "Errors_Unofficial", "%s", japanese.c_str()); });
    // The exact size depends on where a character ends. Of the 973 bytes left after the prefix,
    // 324 characters of three bytes fill 972, so a cut that drops the split one stops at 1,018 and
    // the dots make it 1,021.
    ASSERT_LE(cut.text.size(), 1022u);
    EXPECT_GT(cut.text.size(), 1015u);
    EXPECT_EQ(cut.text.substr(cut.text.size() - 3), "...");
    // Sanitizing would alter a broken sequence, so an unchanged text shows that the cut fell
    // between two characters.
    EXPECT_EQ(CodePage::sanitizeUtf8(cut.text), cut.text);
}

TEST_F(ErrorsTest, HandledErrorLeavesAnEmptyRecordSoTheNextIsNoDoubleError) {
    // A record left over from one round would make the report of the next round look like a second
    // error on top of an open one.
    for (int i = 0; i < 3; ++i) {
        Errors_Msg msg = reportedBy([] { reportFileMissing(1); });
        EXPECT_EQ(msg.code, FileX_Err_CannotReadOpen);
        EXPECT_EQ(Errors_getMsg().code, 0);
    }
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.details.empty());
}

TEST_F(ErrorsTest, CatchPartThatPassesTheErrorOnReachesTheEnclosingBlockWithTheSameRecord) {
    int cleanedUp = 0;
    Errors_Msg outer = reportedBy([&] {
        try {
            reportFileMissing(5);
        } catch (const Except3_Error&) {
            ++cleanedUp;
            // A bare throw passes on the same exception object, so no new record is made and the
            // number stays 1.
            throw;
        }
    });
    EXPECT_EQ(cleanedUp, 1);
    EXPECT_EQ(outer.number, 1);
    EXPECT_EQ(outer.code, FileX_Err_CannotReadOpen);
}

TEST_F(ErrorsTest, TryBlockInsideACatchPartThatRethrowsPassesTheOuterErrorOnOnce) {
    int outerCatches = 0;
    Errors_Msg received = reportedBy([&] {
        try {
            reportFileMissing(7);
        } catch (const Except3_Error&) {
            ++outerCatches;
            try {
                // This error is raised and caught while the outer one is still being handled. Once
                // the inner catch ends, the outer exception is the current one again, so the throw
                // below passes on number 1 and not this one.
                Errors_printf("inner", 1, Errors_Unofficial, "Errors_Unofficial", "inner");
            } catch (const Except3_Error& inner) {
                EXPECT_EQ(inner.code(), Errors_Unofficial);
            }
            throw;
        }
    });
    EXPECT_EQ(outerCatches, 1);
    EXPECT_EQ(received.code, FileX_Err_CannotReadOpen);
    EXPECT_EQ(received.number, 1);
}

TEST_F(ErrorsTest, ErrorReportedInACatchPartGoesToTheEnclosingBlockAndKeepsTheFirstInTheHistory) {
    Errors_enableHistory(true);
    Errors_Msg received = reportedBy([] {
        try {
            reportFileMissing(9);
        } catch (const Except3_Error&) {
            // The new error leaves the catch part as number 2 in place of the one being handled.
            // Number 1 moves to the history, which works only because it was enabled first.
            Errors_printf("catch", 2, Errors_Unofficial, "Errors_Unofficial", "while handling");
        }
    });
    EXPECT_EQ(received.number, 2);
    std::vector<Errors_Msg> history = Errors_getHistory();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_TRUE(history[0].inUse);
    EXPECT_EQ(history[0].number, 1);
}

TEST_F(ErrorsTest, FullHistoryMakesRoomByDroppingItsOldestRecord) {
    Errors_enableHistory(true);
    std::vector<std::exception_ptr> pending;
    // All seven stay pending. Number 7 is the current record and the history holds five of the
    // others, so number 1 is dropped and 2 to 6 remain.
    for (int i = 0; i < 7; ++i)
        pending.push_back(reportAndKeep("pending " + std::to_string(i + 1)));
    std::vector<Errors_Msg> history = Errors_getHistory();
    ASSERT_EQ(history.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(history[static_cast<size_t>(i)].number, i + 2);
    EXPECT_EQ(Errors_getMsg().number, 7);
}

TEST_F(ErrorsTest, ErrnoReportsCode112WithTheRuntimeText) {
    // Set right before the report, since library calls in between may change errno.
    errno = ENOENT;
    Errors_Msg missing = reportedBy([] { Errors_errno(); });
    EXPECT_EQ(missing.code, Errors_Err_Errno);
    // Thirty bytes are ten of these three-byte characters, so only the start of the text is
    // compared.
    EXPECT_EQ(missing.message().substr(0, 30), std::string("ファイルまたはディレクトリがない").substr(0, 30));

    struct Case {
        int errorNumber;
        const char* text;
    } cases[] = {
        {E2BIG, "errno = E2BIG : 引数リストが長すぎる"},
        {EACCES, "errno = EACCES : アクセスが拒否された。"},
        {EDEADLK, "リソースのデッドロックが発生する可能性がある。"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Errors_errnoText(c.errorNumber), c.text);
    // The value of EILSEQ differs between platforms, so the expected start is built from the
    // constant and the words after it are left open. rfind from position 0 is a test for a prefix.
    EXPECT_EQ(Errors_errnoText(EILSEQ).rfind("errno = " + std::to_string(EILSEQ) + " : ", 0), 0u);
}

TEST_F(ErrorsTest, FinishWithNothingPendingShowsNothing) {
    Errors_setAppName("Vandor");
    reportedBy([] { reportFileMissing(1); });
    Errors_finish();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.details.empty());
}

TEST_F(ErrorsTest, FinishWithAPendingErrorShowsTheBoxAndTheCollectedDetailsOnce) {
    Errors_setAppName("Vandor");
    Errors_setVersion("13.08.16");
    // The variable must stay alive past Errors_finish, or the error would no longer be pending.
    // The second finish call must then find nothing left to show.
    std::exception_ptr pending = reportAndKeep("broken");
    Errors_finish();
    Errors_finish();

    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Vandor");
    EXPECT_EQ(ui.boxes[0].text.rfind("Vandor でエラーが発生しました。\r\n", 0), 0u);
    EXPECT_EQ(ui.boxes[0].buttons, Errors_Ui::Buttons::Ok);
    ASSERT_EQ(ui.details.size(), 1u);
    EXPECT_EQ(ui.details[0], "Application = Vandor\r\nVersion = 13.08.16\r\n"
                             "test(1) : id = 1, code = 102, Errors_Unofficial, broken\r\n");
}

TEST_F(ErrorsTest, FinishWithoutApplicationNameUsesTheModuleTitle) {
    std::exception_ptr pending = reportAndKeep("broken");
    Errors_finish();
    ASSERT_EQ(ui.boxes.size(), 1u);
    // Without an application name the title falls back to the module's, and the sentence in the
    // box drops the part that names the application.
    EXPECT_EQ(ui.boxes[0].title, "Orvelle Open Source Module");
    EXPECT_EQ(ui.boxes[0].text.rfind("エラーが発生しました。", 0), 0u);
}

TEST_F(ErrorsTest, DetailsOfMoreThanOnePageBeginWithTheOlderPageAndEndWithTheNewestLines) {
    Errors_enableHistory(true);
    std::vector<std::exception_ptr> pending;
    // Each report takes 351 bytes: 49 in front, 300 letters and CR LF. Five records in the history
    // and the current one make 2,106 bytes without any being dropped, enough to run on to a second
    // page.
    for (char c : std::string("ABCDEF"))
        pending.push_back(reportAndKeep(std::string(300, c)));
    Errors_finish();

    ASSERT_EQ(ui.details.size(), 1u);
    const std::string& details = ui.details[0];
    EXPECT_NE(details.find("--- Page 2\r\n"), std::string::npos);
    // The newest text overwrote where the section began: what is left of the older page comes first.
    EXPECT_EQ(details.rfind("\r\n--- Page 1\r\n ", 0), 0u);
    std::string newest = "test(1) : id = 6, code = 102, Errors_Unofficial, " + std::string(300, 'F') + "\r\n";
    ASSERT_GE(details.size(), newest.size());
    EXPECT_EQ(details.substr(details.size() - newest.size()), newest);
}

TEST(ErrorsDeathTest, ErrorThatNoTryBlockCatchesEndsTheProgramWithCode14) {
    // The threadsafe style runs the test binary again for the child instead of only forking, which
    // matters once threads are involved.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // There is no fixture here, so the texts are matched against the child's stderr. The (.|\n)*
    // parts let the pattern span lines, from the box text over the reason to the report line.
    EXPECT_EXIT(
        {
            Errors_setAppName("Vandor");
            Errors_enableHistory(true);
            Except3_guard([] { reportFileMissing(21); });
        },
        ::testing::ExitedWithCode(14),
        "Vandor でエラーが発生しました(.|\n)*キャッチできない例外が発生しました(.|\n)*filex\\(21\\) : id = "
        "1, code = 363");
}

TEST(ErrorsDeathTest, CatchPartThatPassesTheErrorOnWithNoEnclosingBlockEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(Except3_guard([] {
                    try {
                        reportFileMissing(22);
                    } catch (const Except3_Error&) {
                        // Only the guard is left around this throw, and it must treat the error as
                        // uncaught even though a catch part has already seen it.
                        throw;
                    }
                }),
                ::testing::ExitedWithCode(14), "キャッチできない例外が発生しました");
}

TEST(ErrorsDeathTest, SecondErrorWhileTheFirstIsStillUnwindingEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct ReportsOnCleanUp {
        // Destructors are noexcept by default, and an exception leaving one would call
        // std::terminate. Lifting that leaves the detection of the double error to the error code.
        ~ReportsOnCleanUp() noexcept(false) {
            Errors_printf("cleanup", 3, Errors_Unofficial, "Errors_Unofficial", "during clean-up");
        }
    };
    EXPECT_EXIT(
        {
            try {
                // Destroyed while the first error is on its way to the catch below, so its report
                // is the second one. The catch gives the unwinding a destination but is not
                // reached.
                ReportsOnCleanUp cleanUp;
                reportFileMissing(23);
            } catch (const Except3_Error&) {
            }
        },
        ::testing::ExitedWithCode(14),
        "二重エラーです。catch または finally の中でエラーになっている可能性があります。");
}

TEST(ErrorsDeathTest, ErrorEscapingAThreadWithoutGuardStillEndsWithCode14) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Except3_init();
            std::thread([] { reportFileMissing(24); }).join();
        },
        ::testing::ExitedWithCode(14), "キャッチできない例外が発生しました");
}

TEST(ErrorsDeathTest, ExitEndsWithCode14) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(Errors_exit(), ::testing::ExitedWithCode(14), "");
}
