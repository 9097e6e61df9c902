#include "reading/FileScopeValues.h"

#include "conversion/ConstantText.h"
#include "conversion/Conversion.h"
#include "InputFile.h"
#include "PathUtil.h"
#include "TextFile.h"

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The source as the node ids name it, without its folder: the stem the analyser names its outputs by
// (ids carry no extension).
std::string stemOf(const std::string& source) {
    const size_t slash = source.find_last_of("/\\");
    return slash == std::string::npos ? source : source.substr(slash + 1);
}

} // namespace

std::optional<std::string> signedConstantValue(std::string_view text) {
    text = trimmed(text);
    while (text.size() >= 2 && text.front() == '(' && text.back() == ')')
        text = trimmed(text.substr(1, text.size() - 2));
    bool negative = false;
    while (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative ^= text.front() == '-';
        text = trimmed(text.substr(1));
        while (text.size() >= 2 && text.front() == '(' && text.back() == ')')
            text = trimmed(text.substr(1, text.size() - 2));
    }
    std::optional<std::string> value = constantValue(text);
    if (!value || !negative)
        return value;
    if (value->front() == '-')
        return value->substr(1);
    return value->find_first_not_of("0.") == std::string::npos ? *value : "-" + *value;
}

std::optional<std::string> fileScopeInitialValue(std::string_view dimensions, std::string_view initialiser) {
    initialiser = trimmed(initialiser);
    if (initialiser.empty())
        return std::string("0");
    // The model keeps an array of the file in a memory of one value.
    if (!trimmed(dimensions).empty())
        return std::nullopt;
    if (initialiser.front() == '{' && initialiser.back() == '}') {
        initialiser = trimmed(initialiser.substr(1, initialiser.size() - 2));
        // `{7,}` is `{7}`; `{7, 8}` or nested braces give a scalar no single value.
        if (!initialiser.empty() && initialiser.back() == ',')
            initialiser = trimmed(initialiser.substr(0, initialiser.size() - 1));
        if (initialiser.find_first_of(",{}") != std::string_view::npos)
            return std::nullopt;
    }
    return signedConstantValue(initialiser);
}

void readFileScopeValues(Conversion& model, const std::string& folder, const std::vector<std::string>& sources,
                         size_t sizeLimit) {
    // A name defined with a value in one source and only declared in another takes that value; two
    // different values leave it unknown.
    std::unordered_map<std::string, bool> initialised;
    for (const std::string& source : sources) {
        const InputFile::Result file =
            InputFile::read(PathUtil::join(folder, stemOf(source) + ".globals"), sizeLimit);
        if (file.status != InputFile::Status::Read)
            continue;
        for (const std::string& line : TextFile::splitLines(file.text)) {
            const size_t first = line.find('\t');
            const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
            if (second == std::string::npos || first == 0)
                continue;
            const std::string name = line.substr(0, first);
            const std::string_view dimensions = std::string_view(line).substr(first + 1, second - first - 1);
            const std::string_view initialiser = std::string_view(line).substr(second + 1);
            // The model keeps an array of the file in a memory of one value starting at 0, and says so
            // where it reads an element.
            if (!trimmed(dimensions).empty())
                continue;
            const bool given = !trimmed(initialiser).empty();
            std::optional<std::string> value = fileScopeInitialValue(dimensions, initialiser);
            auto [at, isNew] = model.fileScopeValues.try_emplace(name, value);
            bool& hasInitialiser = initialised[name];
            if (isNew || (given && !hasInitialiser))
                at->second = value;
            else if (given && at->second != value)
                at->second = std::nullopt;
            hasInitialiser = hasInitialiser || given;
        }
    }
}
