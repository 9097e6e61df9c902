// Lets the program's message boxes be real modal dialogs, as a user sees them: a timer closes each box a
// moment after it opens, keeps its text and, when asked, its picture. A UI thread that blocks while a box
// is due never gets to the timer, so the test hangs and CTest's timeout reports it.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

class ModalBoxCloser {
public:
    // Boxes are pictured into the screenshots folder as <shotPrefix>-<n>.png when a prefix is given.
    explicit ModalBoxCloser(std::string shotPrefix = std::string()) : shotPrefix_(std::move(shotPrefix)) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { closeTopBox(); });
        timer_.start();
    }

    std::vector<std::string> texts; // of the boxes closed, in order
    int deepest = 0;                // the most boxes open at one time

    // The most boxes whose text starts so that were open at one time.
    int deepestStartingWith(const std::string& start) const {
        int most = 0;
        for (const std::vector<std::string>& open : openTexts_)
            most = std::max(most, int(std::count_if(open.begin(), open.end(), [&](const std::string& text) {
                                return text.rfind(start, 0) == 0;
                            })));
        return most;
    }

    size_t count(const std::string& text) const {
        return size_t(std::count(texts.begin(), texts.end(), text));
    }
    size_t countStartingWith(const std::string& start) const {
        return size_t(std::count_if(texts.begin(), texts.end(),
                                    [&](const std::string& text) { return text.rfind(start, 0) == 0; }));
    }

private:
    void closeTopBox() {
        std::vector<std::string> open;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<QMessageBox*>(widget); shown && shown->isVisible())
                open.push_back(shown->text().toStdString());
        deepest = std::max(deepest, int(open.size()));
        if (!open.empty())
            openTexts_.push_back(std::move(open));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        texts.push_back(box->text().toStdString());
        if (!shotPrefix_.empty()) {
            std::filesystem::create_directories(GUI_SHOT_DIR);
            box->grab().save(QString::fromStdString(std::string(GUI_SHOT_DIR) + "/" + shotPrefix_ + "-" +
                                                    std::to_string(texts.size()) + ".png"));
        }
        box->done(QMessageBox::Ok);
    }

    std::string shotPrefix_;
    std::vector<std::vector<std::string>> openTexts_; // the texts of the boxes open at each look
    QTimer timer_;
};
