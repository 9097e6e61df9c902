#include "common/OutputProgress.h"

#include "CodePage.h"
#include "common/ProgressSink.h"

std::string outputStageText(std::string_view utf8Template, std::initializer_list<std::string_view> names) {
    std::string text;
    const std::string_view* name = names.begin();
    size_t start = 0;
    for (;;) {
        size_t hole = utf8Template.find("%s", start);
        std::string_view piece =
            utf8Template.substr(start, hole == std::string_view::npos ? hole : hole - start);
        text += CodePage::utf8ToAnsi(piece).value_or(std::string(piece));
        if (hole == std::string_view::npos)
            break;
        if (name != names.end())
            text += *name++;
        start = hole + 2;
    }
    return text;
}

void reportOutputStage(ProgressSink& sink, std::string_view utf8Template,
                       std::initializer_list<std::string_view> names) {
    sink.stage(outputStageText(utf8Template, names));
}
