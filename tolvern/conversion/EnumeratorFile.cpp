#include "conversion/EnumeratorFile.h"

#include "conversion/HandOffFile.h"
#include "InputFile.h"
#include "TextFile.h"

#include <cstdlib>

namespace {

// A whole number in decimal, as the analyser writes an enumerator's value.
bool isDecimal(const std::string& text) {
    if (text.empty())
        return false;
    char* end = nullptr;
    std::strtoll(text.c_str(), &end, 10);
    return end && *end == '\0';
}

} // namespace

EnumeratorTable readEnumeratorFile(const std::string& folder, const std::string& source, size_t sizeLimit) {
    EnumeratorTable values;
    const InputFile::Result file = InputFile::read(handOffFilePath(folder, source, ".enumerators"), sizeLimit);
    if (file.status != InputFile::Status::Read)
        return values;
    for (const std::string& line : TextFile::splitLines(file.text)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0)
            continue;
        const std::string value = line.substr(tab + 1);
        // A line that is no name and number says nothing the model could use.
        if (isDecimal(value))
            values.try_emplace(line.substr(0, tab), value);
    }
    return values;
}
