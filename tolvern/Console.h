// Where one run of the converter writes its progress words, messages and warnings: by default standard
// output and standard error alike. A run owns its console, so a caller (a test) hands it other streams
// and reads its warning count without touching anyone else's.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

class Console {
public:
    // Standard output and standard error.
    Console();
    // Both streams; nothing is owned, and both outlive the console.
    Console(std::ostream& out, std::ostream& err);

    // Writes the text to both streams.
    void say(std::string_view text);
    // Writes the text to the error stream only.
    void sayError(std::string_view text);
    // Writes "warning: " and the text (which ends in a line feed) to both streams and counts it.
    void warn(std::string_view text);
    int warningCount() const { return warnings_; }

private:
    void put(std::ostream& stream, std::optional<bool>& flush, std::string_view text);

    std::ostream* out_;
    std::ostream* err_;
    // Whether each text is flushed at once: only where someone may watch it come, on a terminal. A log
    // file gets the texts in large pieces, not in two system calls per diagram file. Decided at the first
    // text.
    std::optional<bool> flushOut_;
    std::optional<bool> flushErr_;
    int warnings_ = 0;
};
