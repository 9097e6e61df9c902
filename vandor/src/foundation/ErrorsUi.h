// What the error module shows to the user. The GUI implements it with a message box and the details
// dialog; without one, both go to standard error.
#pragma once

#include <string>

// Caption of the details dialog.
inline constexpr const char* Errors_DetailsCaption = "エラーの詳細";

class Errors_Ui {
public:
    enum class Buttons { Ok, OkCancel };
    enum class Answer { Ok, Cancel };

    virtual ~Errors_Ui() = default;

    // A message box with the stop icon, owned by the main window once there is one.
    virtual Answer messageBox(const std::string& text, const std::string& title, Buttons buttons) = 0;

    // The modal details dialog holding the collected error texts (read-only, scrollable, one OK button).
    virtual void showDetails(const std::string& text) = 0;
};
