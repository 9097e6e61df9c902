#include "conversion/Console.h"

#include "FileProbe.h"

#include <iostream>
#include <string>

namespace {

bool watched(const std::ostream* stream) {
    if (stream == &std::cout)
        return FileProbe::isTerminal(1);
    if (stream == &std::cerr)
        return FileProbe::isTerminal(2);
    return true;
}

} // namespace

Console::Console() : Console(std::cout, std::cerr) {}

Console::Console(std::ostream& out, std::ostream& err) : out_(&out), err_(&err) {}

void Console::put(std::ostream& stream, std::optional<bool>& flush, std::string_view text) {
    if (beforeWrite_)
        beforeWrite_();
    stream << text;
    if (!flush)
        flush = watched(&stream);
    if (*flush)
        stream.flush();
}

void Console::say(std::string_view text) {
    put(*out_, flushOut_, text);
    if (err_ != out_)
        put(*err_, flushErr_, text);
    if (!text.empty())
        errorLineOpen_ = text.back() != '\n';
}

void Console::startErrorLine() {
    // A message never continues a progress line ("converting ... "): it starts a line of its own, so
    // that each warning is one whole line of the error stream.
    if (errorLineOpen_)
        put(*err_, flushErr_, "\n");
    errorLineOpen_ = false;
}

void Console::sayError(std::string_view text) {
    startErrorLine();
    put(*err_, flushErr_, text);
    if (!text.empty())
        errorLineOpen_ = text.back() != '\n';
}

void Console::warn(std::string_view text) {
    ++warnings_;
    startErrorLine();
    put(*err_, flushErr_, "warning: " + std::string(text));
    if (!text.empty())
        errorLineOpen_ = text.back() != '\n';
}

void Console::warnAbout(std::string_view diagram, std::string_view function, std::string_view what) {
    warnedFunctions_.emplace(function);
    warn("\"" + std::string(diagram) + "\" (function " + std::string(function) + "): " + std::string(what) +
         "\n");
}
