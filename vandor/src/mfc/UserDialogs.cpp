/*
 * Picks the text for a failure, a report's message before what(), and shows the fallback when that
 * text is empty.
 */
#include "mfc/UserDialogs.h"

#include "Except3.h"

void UserDialogs::showError(const std::exception& error, const std::string& fallback,
                            const std::string& title) {
    std::string text;
    if (const auto* report = dynamic_cast<const Except3_Error*>(&error))
        text = report->msg().message();
    else
        text = error.what();
    message(text.empty() ? fallback : text, title);
}
