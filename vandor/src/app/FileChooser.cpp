/*
 * Gives the installed hook precedence over Qt's dialog; the hook gets the filter as passed, while
 * the dialog's texts go through fromAnsi and toAnsi.
 */
#include "app/FileChooser.h"

#include "mfc/QtText.h"

#include <QFileDialog>

namespace {

std::function<std::string(const std::string&)> chooserHook;

} // namespace

std::string chooseFileToOpen(QWidget* parent, const std::string& filter) {
    if (chooserHook)
        return chooserHook(filter);
    return toAnsi(QFileDialog::getOpenFileName(parent, QString(), QString(), fromAnsi(filter)));
}

void setFileToOpenChooser(std::function<std::string(const std::string& filter)> chooser) {
    chooserHook = std::move(chooser);
}
