// How the program's boxes reach the user: a failure thrown by the lower layers as one box with the report's
// message, a box above the progress window, Qt's own buttons in the interface's language.
#include "Except3.h"
#include "ScreenShots.h"
#include "EventLoopWait.h"
#include "TestDialogs.h"
#include "app/QtTranslations.h"
#include "workbench/CProgressDlg.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

Except3_Error report(const std::string& header, const std::string& message) {
    Errors_Msg msg;
    msg.number = 1;
    msg.code = FileX_Err_CannotReadOpen;
    msg.text = header + message;
    msg.messageStart = header.size();
    return Except3_Error(msg);
}

} // namespace

TEST(UserDialogs, AnErrorShowsItsMessageOrElseTheFallback) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        std::string shown;
    };
    const std::string header = "filex(117) : id = 1, code = 363, FileX_Err_CannotReadOpen, ";
    const Case cases[] = {
        {"report with a message", std::make_exception_ptr(report(header, "a.svg を開けません")),
         "a.svg を開けません"},
        {"report without one", std::make_exception_ptr(report(header, "")), "Cannot open a.svg."},
        {"other exception", std::make_exception_ptr(std::runtime_error("bad value")), "bad value"},
    };
    for (const Case& c : cases) {
        TestDialogs dialogs;
        try {
            std::rethrow_exception(c.error);
        } catch (const std::exception& error) {
            dialogs.showError(error, "Cannot open a.svg.");
        }
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.name;
        EXPECT_EQ(dialogs.messages[0], c.shown) << c.name;
        EXPECT_EQ(dialogs.titles[0], "Vandor") << c.name;
    }
}

// A box raised while the progress window is shown (a generation's worker reports a step) belongs to that
// window and stays on top as it does, so the window never hides it; without it a box is an ordinary one.
TEST(UserDialogs, ABoxDuringAGenerationShowsAboveTheProgressWindow) {
    TestDialogs dialogs;
    dialogs.showMessages = true;
    struct Seen {
        QWidget* owner = nullptr;
        bool onTop = false;
        std::string text;
    };
    // Looks at the box once it is up, saves the screen, and closes it.
    auto closeNextBox = [](Seen& seen, QWidget* under, const char* shot) {
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, &seen, under, shot] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            seen.owner = box->parentWidget();
            seen.onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            seen.text = box->text().toStdString();
            if (under)
                ScreenShots::save(ScreenShots::composed(*under, {box}), shot);
            box->accept();
            poll->deleteLater();
        });
        poll->start();
    };

    CProgressDlg* progress = CProgressDlg::create(nullptr, dialogs);
    ASSERT_TRUE(progress);
    progress->setText(QString::fromUtf8("プリプロセッサ処理中です(0/1)"));
    progress->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(progress));
    Seen during;
    closeNextBox(during, progress, "box-above-progress.png");
    // From a worker, as the generation reports.
    std::thread worker([&dialogs] { dialogs.message("コメントが閉じていません: calc.c", "Vandor"); });
    while (during.text.empty())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_EQ(during.owner, progress);
    EXPECT_TRUE(during.onTop);
    EXPECT_EQ(during.text, "コメントが閉じていません: calc.c");
    // The question boxes follow the same rule.
    Seen question;
    closeNextBox(question, nullptr, nullptr);
    dialogs.askYesNo(nullptr, "上書きしますか？", "Vandor");
    EXPECT_EQ(question.owner, progress);
    EXPECT_TRUE(question.onTop);
    QPointer<CProgressDlg> closing = progress;
    progress->finish();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(waitFor([&] { return closing.isNull() || !closing->isVisible(); }));

    Seen after;
    closeNextBox(after, nullptr, nullptr);
    dialogs.message("生成しました", "Vandor");
    EXPECT_EQ(after.text, "生成しました");
    EXPECT_FALSE(after.onTop);
}

// In Japanese mode Qt's own buttons and dialogs speak Japanese, from the translations the system has;
// English mode keeps them English.
TEST(UserDialogs, QtsOwnButtonsFollowTheInterfaceLanguage) {
    struct Case {
        bool japanese;
        const char* yes;
        const char* cancel;
        const char* shot;
    };
    const Case cases[] = {
        {true, "はい", "キャンセル", "qt-buttons-ja.png"},
        {false, "Yes", "Cancel", "qt-buttons-en.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        ASSERT_TRUE(QtTranslations_use(c.japanese));
        QMessageBox box(QMessageBox::Warning, "Vandor", QString::fromUtf8("編集した内容を保存しますか？"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.show();
        EXPECT_NE(box.button(QMessageBox::Yes)->text().toStdString().find(c.yes), std::string::npos)
            << box.button(QMessageBox::Yes)->text().toStdString();
        EXPECT_NE(box.button(QMessageBox::Cancel)->text().toStdString().find(c.cancel), std::string::npos)
            << box.button(QMessageBox::Cancel)->text().toStdString();
        ScreenShots::save(ScreenShots::framed(box), c.shot);
    }
    QtTranslations_use(false);
}
