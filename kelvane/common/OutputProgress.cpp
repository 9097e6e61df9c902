#include "common/OutputProgress.h"

#include "CodePage.h"
#include "common/ProgressSink.h"
#include "common/TextHash.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// A template's pieces around its holes, in the ANSI code page.
using AnsiPieces = std::vector<std::string>;

// The pieces of `utf8Template`, converted the first time it is reported: the same few templates are
// reported twice for every function drawn, and converting a text opens a converter of the code page.
const AnsiPieces& ansiPieces(std::string_view utf8Template) {
    thread_local std::unordered_map<std::string, AnsiPieces, TextHash, std::equal_to<>> converted;
    if (auto found = converted.find(utf8Template); found != converted.end())
        return found->second;
    AnsiPieces pieces;
    size_t start = 0;
    for (;;) {
        size_t hole = utf8Template.find("%s", start);
        std::string_view piece =
            utf8Template.substr(start, hole == std::string_view::npos ? hole : hole - start);
        pieces.push_back(CodePage::utf8ToAnsi(piece).value_or(std::string(piece)));
        if (hole == std::string_view::npos)
            break;
        start = hole + 2;
    }
    return converted.emplace(std::string(utf8Template), std::move(pieces)).first->second;
}

} // namespace

std::string outputStageText(std::string_view utf8Template, std::initializer_list<std::string_view> names) {
    const AnsiPieces& pieces = ansiPieces(utf8Template);
    std::string text = pieces.front();
    const std::string_view* name = names.begin();
    for (size_t i = 1; i < pieces.size(); ++i) {
        if (name != names.end())
            text += *name++;
        text += pieces[i];
    }
    return text;
}

void reportOutputStage(ProgressSink& sink, std::string_view utf8Template,
                       std::initializer_list<std::string_view> names) {
    sink.stage(outputStageText(utf8Template, names));
}
