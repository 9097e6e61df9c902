// How a failure thrown by the lower layers reaches the user: one message box with the report's message.
#include "Except3.h"
#include "TestDialogs.h"

#include <gtest/gtest.h>

#include <stdexcept>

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
