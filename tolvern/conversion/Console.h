// Where one run of the converter writes: progress words (and a file that cannot be opened) to standard
// output and to standard error alike, so that either stream alone tells how far a run came; other
// messages and warnings to standard error only, where the parser's trace goes too. A run owns its console,
// so a caller (a test) hands it other streams and reads its warning count without touching anyone else's.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <ostream>
#include <string_view>

class Console {
public:
    // Standard output and standard error.
    Console();
    // Both streams; nothing is owned, and both outlive the console.
    Console(std::ostream& out, std::ostream& err);

    // Writes the progress text to the output stream and to the error stream.
    void say(std::string_view text);
    // Writes the text to the error stream only.
    void sayError(std::string_view text);
    // Writes "warning: " and the text (which ends in a line feed) to the error stream and counts it.
    void warn(std::string_view text);
    // The one form of a warning about a diagram:
    //     warning: "<diagram>" (function <function>): <what was not kept>
    // `what` ends without a line feed.
    void warnAbout(std::string_view diagram, std::string_view function, std::string_view what);
    int warningCount() const { return warnings_; }
    // Runs `hook` before every text the console writes, until an empty hook replaces it: for a caller that
    // holds back text of its own for the same streams, which must come out first.
    void setBeforeWrite(std::function<void()> hook) { beforeWrite_ = std::move(hook); }
    // The functions named by a warning so far.
    const std::set<std::string, std::less<>>& warnedFunctions() const { return warnedFunctions_; }

private:
    // How a stream takes its texts (see below).
    struct Delivery {
        bool flush = false;
        bool discard = false;
    };
    void put(std::ostream& stream, std::optional<Delivery>& delivery, std::string_view text);
    // Ends the error stream's open progress line before a message.
    void startErrorLine();

    std::ostream* out_;
    std::ostream* err_;
    // How each stream takes its texts, decided at its first text: whether each is flushed at once (only
    // where someone may watch it come, on a terminal; a log file gets the texts in large pieces, not in
    // two system calls per diagram file), and whether it is written at all (not to the null device, where
    // the standard error's flush after every text would cost a system call each for nothing).
    std::optional<Delivery> outDelivery_;
    std::optional<Delivery> errDelivery_;
    std::function<void()> beforeWrite_;
    bool errorLineOpen_ = false; // the error stream's last text did not end its line
    int warnings_ = 0;
    std::set<std::string, std::less<>> warnedFunctions_;
};
