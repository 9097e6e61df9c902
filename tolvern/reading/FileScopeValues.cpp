#include "reading/FileScopeValues.h"

#include "conversion/ConstantText.h"
#include "reading/ConstantExpression.h"
#include "conversion/ConstantArithmetic.h"
#include "conversion/Conversion.h"
#include "conversion/ModelDataType.h"
#include "conversion/HandOffFile.h"
#include "InputFile.h"
#include "TextFile.h"

#include <cstdlib>

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The fields of a line between its tabs; the last runs to the line's end.
std::vector<std::string_view> tabFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

// A larger table is left unknown rather than written out in full.
constexpr size_t MAX_TABLE_ELEMENTS = 65536;

} // namespace

std::optional<std::string> signedConstantValue(std::string_view text, const EnumeratorTable& enumerators) {
    text = trimmed(text);
    const std::string_view whole = text;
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
    if (!value)
        if (const auto enumerator = enumerators.find(std::string(text)); enumerator != enumerators.end())
            value = enumerator->second;
    if (!value)
        // An expression of constants is computed whole, its leading signs included: -5 + 3 is -2.
        return constantExpressionValue(whole, enumerators);
    if (!value || !negative)
        return value;
    if (value->front() == '-')
        return value->substr(1);
    return value->find_first_not_of("0.") == std::string::npos ? *value : "-" + *value;
}

namespace {

// The elements of a braced list at its top level: `{1, -2, 3,}` gives "1", "-2", "3"; none for text in no
// braces or with nested braces.
std::optional<std::vector<std::string_view>> bracedItems(std::string_view text) {
    text = trimmed(text);
    if (text.size() < 2 || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    text = trimmed(text.substr(1, text.size() - 2));
    if (!text.empty() && text.back() == ',')
        text = trimmed(text.substr(0, text.size() - 1));
    if (text.find_first_of("{}") != std::string_view::npos)
        return std::nullopt;
    std::vector<std::string_view> items;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        items.push_back(trimmed(text.substr(0, comma)));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return items;
}

// The element count of a one-dimensional array, "[3]"; none for another shape or a count the converter
// cannot read. "[]" takes the count of the list that gives the values.
std::optional<size_t> elementCount(std::string_view dimensions, std::string_view initialiser) {
    dimensions = trimmed(dimensions);
    if (dimensions.size() < 2 || dimensions.front() != '[' || dimensions.back() != ']' ||
        dimensions.find('[', 1) != std::string_view::npos)
        return std::nullopt;
    const std::string_view count = trimmed(dimensions.substr(1, dimensions.size() - 2));
    if (count.empty()) {
        // A string's characters and the 0 that ends it.
        if (const auto codes = stringLiteralCodes(initialiser))
            return codes->size() + 1;
        const auto items = bracedItems(initialiser);
        return items && !items->empty() ? std::optional<size_t>(items->size()) : std::nullopt;
    }
    size_t n = 0;
    for (char c : count) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + static_cast<size_t>(c - '0');
        if (n > MAX_TABLE_ELEMENTS)
            return std::nullopt;
    }
    return n > 0 ? std::optional<size_t>(n) : std::nullopt;
}

// A table's elements as a model writes a vector: "zeros(1,n)" when every one is 0, else "[4 5 6]".
std::string vectorText(const std::vector<std::string>& elements) {
    bool zeros = true;
    for (const std::string& e : elements)
        zeros = zeros && e.find_first_not_of("-0.") == std::string::npos;
    if (zeros)
        return "zeros(1," + std::to_string(elements.size()) + ")";
    std::string text = "[";
    for (const std::string& e : elements)
        text += (text.size() > 1 ? " " : "") + e;
    return text + "]";
}

// Each number of a scalar's value or of a table's "[...]" as `rewritten` gives it; "zeros(1,n)" holds no
// value but 0.
template <class Rewrite> std::string eachNumberRewritten(const std::string& value, Rewrite rewritten) {
    std::string text;
    size_t at = 0;
    while (at < value.size()) {
        const size_t start = value.find_first_of("-.0123456789", at);
        text.append(value, at, start == std::string::npos ? std::string::npos : start - at);
        if (start == std::string::npos)
            break;
        if (start > 0 && (value[start - 1] == '(' || value[start - 1] == ',')) {
            const size_t end = value.find_first_not_of("0123456789", start);
            text.append(value, start, end == std::string::npos ? std::string::npos : end - start);
            at = end == std::string::npos ? value.size() : end;
            continue;
        }
        char* end = nullptr;
        const double number = std::strtod(value.c_str() + start, &end);
        text += rewritten(number);
        at = static_cast<size_t>(end - value.c_str());
    }
    return text;
}

} // namespace

std::optional<std::string> fileScopeInitialValue(std::string_view dimensions, std::string_view initialiser,
                                                 const EnumeratorTable& enumerators) {
    initialiser = trimmed(initialiser);
    if (!trimmed(dimensions).empty()) {
        // A table of one dimension holds its elements, those the list leaves out at 0, as C starts them.
        const std::optional<size_t> count = elementCount(dimensions, initialiser);
        // An array of more dimensions is kept in one value, which starts at 0 as its elements do when
        // nothing gives them values.
        if (!count)
            return initialiser.empty() && dimensions.find("][") != std::string_view::npos
                       ? std::optional<std::string>("0")
                       : std::nullopt;
        std::vector<std::string> elements(*count, "0");
        if (!initialiser.empty() && initialiser.front() == '"') {
            // A string fills a table of characters, C's ending 0 where the table has room for it. A code
            // beyond 127 is left unknown: whether it is negative depends on the character type.
            const auto codes = stringLiteralCodes(initialiser);
            if (!codes || codes->size() > *count)
                return std::nullopt;
            for (size_t k = 0; k < codes->size(); ++k) {
                if ((*codes)[k] > 127)
                    return std::nullopt;
                elements[k] = std::to_string((*codes)[k]);
            }
        } else if (!initialiser.empty()) {
            const auto items = bracedItems(initialiser);
            if (!items || items->size() > *count)
                return std::nullopt;
            for (size_t k = 0; k < items->size(); ++k) {
                std::optional<std::string> value = signedConstantValue((*items)[k], enumerators);
                if (!value)
                    return std::nullopt;
                elements[k] = *value;
            }
        }
        return vectorText(elements);
    }
    if (initialiser.empty())
        return std::string("0");
    if (initialiser.front() == '{') {
        // `{7}` is 7; `{7, 8}` or nested braces give a scalar no single value.
        const auto items = bracedItems(initialiser);
        if (!items || items->size() != 1)
            return std::nullopt;
        initialiser = items->front();
    }
    return signedConstantValue(initialiser, enumerators);
}

std::optional<std::string> fileScopeZeroValue(std::string_view dimensions, std::string_view initialiser) {
    if (trimmed(dimensions).empty())
        return std::string("0");
    const std::optional<size_t> count = elementCount(dimensions, initialiser);
    return count ? std::optional<std::string>(vectorText(std::vector<std::string>(*count, "0"))) : std::nullopt;
}

void readFileScopeValues(Conversion& model, const std::string& folder, const std::vector<std::string>& sources,
                         size_t sizeLimit) {
    // A name defined with a value in one source and only declared in another takes that value; two
    // different values leave it unknown.
    std::unordered_map<std::string, bool> initialised;
    for (const std::string& source : sources) {
        const EnumeratorTable enumerators = readEnumeratorFile(folder, source, sizeLimit);
        const InputFile::Result file =
            InputFile::read(handOffFilePath(folder, source, ".globals"), sizeLimit);
        if (file.status != InputFile::Status::Read)
            continue;
        for (const std::string& line : TextFile::splitLines(file.text)) {
            const std::vector<std::string_view> fields = tabFields(line);
            if (fields.size() < 3)
                continue;
            // A line of another kind begins with a tab and names its kind; a kind not known here is
            // skipped, so that a newer analyser's file still reads.
            if (fields[0].empty()) {
                if (fields[1] == "typedef" && fields.size() >= 4)
                    model.typedefTypes[std::string(fields[2])] = std::string(trimmed(fields[3]));
                else if (fields[1] == "result" && fields.size() >= 4)
                    model.resultTypes[std::string(fields[2])] = std::string(trimmed(fields[3]));
                else if (fields[1] == "local" && fields.size() >= 5)
                    model.localTypes[std::string(fields[2]) + '\n' + std::string(fields[3])] =
                        std::string(trimmed(fields[4]));
                continue;
            }
            const std::string name(fields[0]);
            const std::string_view dimensions = fields[1];
            const std::string_view initialiser = fields[2];
            // A file from before the types were handed over has three fields: the type stays unknown.
            if (fields.size() >= 4 && !trimmed(fields[3]).empty())
                model.fileScopeTypes[name] = std::string(trimmed(fields[3]));
            if (const std::optional<std::string> zero = fileScopeZeroValue(dimensions, initialiser))
                model.fileScopeZeroValues[name] = *zero;
            else
                model.fileScopeZeroValues.erase(name);
            const bool given = !trimmed(initialiser).empty();
            std::optional<std::string> value = fileScopeInitialValue(dimensions, initialiser, enumerators);
            auto [at, isNew] = model.fileScopeValues.try_emplace(name, value);
            bool& hasInitialiser = initialised[name];
            if (isNew || (given && !hasInitialiser))
                at->second = value;
            else if (given && at->second != value)
                at->second = std::nullopt;
            hasInitialiser = hasInitialiser || given;
        }
    }
    for (auto& [name, value] : model.fileScopeValues) {
        const auto type = model.fileScopeTypes.find(name);
        if (!value || type == model.fileScopeTypes.end())
            continue;
        const auto named = model.typedefTypes.find(type->second);
        const std::string dataType = modelDataType(named != model.typedefTypes.end() ? named->second : type->second);
        // A variable starts at its value as its type holds it, as C stores it: 0.1 in a float is
        // 0.10000000149011612, 70000 in a short 4464, ~0 in an unsigned char 255, 2.7 in an int 2.
        if (storedNumberText(0, dataType))
            value = eachNumberRewritten(*value, [&dataType](double number) {
                return *storedNumberText(number, dataType);
            });
    }
}
