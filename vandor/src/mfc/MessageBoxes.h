// Message boxes of the GUI, callable from any thread: a worker's box is shown on the user-interface
// thread while the worker waits for it to be closed. Texts are ANSI, as the GUI keeps them.
#pragma once

#include <functional>
#include <string>

// Shows an information box with an OK button and returns when it is closed.
void showMessageBox(const std::string& text, const std::string& title = "Vandor");

// Diverts every box to `recorder` (tests, headless runs); an empty function restores the boxes.
void setMessageBoxRecorder(std::function<void(const std::string& text, const std::string& title)> recorder);
