// The open-file dialog of the file commands, replaceable so that tests choose without a window.
#pragma once

#include <functional>
#include <string>

class QWidget;

// The chosen file, or an empty text for Cancel. `filter` is a Qt name filter ("Name (*.ext)").
std::string chooseFileToOpen(QWidget* parent, const std::string& filter);

// Answers every open dialog with `chooser` (given the filter); an empty function restores the dialog.
void setFileToOpenChooser(std::function<std::string(const std::string& filter)> chooser);
