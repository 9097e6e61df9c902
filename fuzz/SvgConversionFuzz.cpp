// Fuzz target of the converter: the input is up to three diagram files (separated by NUL bytes) that run
// through the whole conversion: list, reader, builders, fix-up pass and model writer.
#include "FuzzTarget.h"
#include "ScratchFolder.h"

#include "run/Converter.h"

#include <array>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <string_view>

namespace {

// Discards what the converter says.
class NullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Names as the analyser gives them: a function, another one it calls, and a statement body of the first.
constexpr std::array<const char*, 3> NAMES = {"prog_main.svg", "prog_step.svg", "prog_main_12.svg"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static NullBuffer nothing;
    static std::ostream quiet(&nothing);
    const std::string folder = scratchFolder();

    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string list;
    for (const char* name : NAMES) {
        const size_t end = std::min(input.find('\0'), input.size());
        writeScratchFile(name, input.data(), end);
        list += std::string(name) + "\n";
        if (end == input.size())
            break;
        input.remove_prefix(end + 1);
    }
    writeScratchFile("input_files", list.data(), list.size());

    ConverterOptions options;
    options.progressFile = folder + "/progtolvern";
    options.stopFile = folder + "/killtolvern";
    options.clock = [] { return std::time_t(1700000000); };
    options.trace = false;
    // Small enough that an input expanding into a huge model ends soon.
    options.elementLimit = 20000;
    options.inputFileLimit = 1 << 20;
    options.out = &quiet;
    options.err = &quiet;
    runConverter({folder, folder + "/model.mdl", folder + "/input_files"}, options);
    return 0;
}
