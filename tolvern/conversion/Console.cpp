#include "conversion/Console.h"

#include "FileProbe.h"

#include <iostream>
#include <string>

namespace {

// The descriptor behind one of the process's standard streams; -1 for any other stream.
int descriptorOf(const std::ostream* stream) {
    if (stream == &std::cout)
        return 1;
    if (stream == &std::cerr)
        return 2;
    return -1;
}

} // namespace

Console::Console() : Console(std::cout, std::cerr) {}

Console::Console(std::ostream& out, std::ostream& err) : out_(&out), err_(&err) {}

void Console::put(std::ostream& stream, std::optional<Delivery>& delivery, std::string_view text) {
    if (beforeWrite_)
        beforeWrite_();
    if (!delivery) {
        // A stream of the caller's own (a test's) is watched and written.
        const int descriptor = descriptorOf(&stream);
        delivery = descriptor < 0 ? Delivery{true, false}
                                  : Delivery{FileProbe::isTerminal(descriptor), FileProbe::isNullDevice(descriptor)};
    }
    if (delivery->discard)
        return;
    stream << text;
    if (delivery->flush)
        stream.flush();
}

void Console::say(std::string_view text) {
    put(*out_, outDelivery_, text);
    if (err_ != out_)
        put(*err_, errDelivery_, text);
    if (!text.empty())
        errorLineOpen_ = text.back() != '\n';
}

void Console::startErrorLine() {
    // A message never continues a progress line ("converting ... "): it starts a line of its own, so
    // that each warning is one whole line of the error stream.
    if (errorLineOpen_)
        put(*err_, errDelivery_, "\n");
    errorLineOpen_ = false;
}

void Console::sayError(std::string_view text) {
    startErrorLine();
    put(*err_, errDelivery_, text);
    if (!text.empty())
        errorLineOpen_ = text.back() != '\n';
}

void Console::warn(std::string_view text) {
    ++warnings_;
    startErrorLine();
    put(*err_, errDelivery_, "warning: " + std::string(text));
    if (!text.empty())
        errorLineOpen_ = text.back() != '\n';
}

void Console::warnAbout(std::string_view diagram, std::string_view function, std::string_view what) {
    warnedFunctions_.emplace(function);
    warn("\"" + std::string(diagram) + "\" (function " + std::string(function) + "): " + std::string(what) +
         "\n");
}
