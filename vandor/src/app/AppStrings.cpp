/*
 * Looks up the interface's texts and button tips in two constant tables, each built at its first
 * use and then shared. Texts are found by number, tips by command, and the language picks one of a
 * pair.
 */
#include "app/AppStrings.h"

#include <map>

namespace {

const std::map<int, const char*>& table() {
    static const std::map<int, const char*> texts = {
        {61206, "上書きするファイルが読み込み専用です。構わず上書きしますか？"},
        {61207, "Overwriting file is read only. Do you overwrite?"},
        {61208, "編集した内容を保存しますか？"},
        {61209, "Do you save edited contents?"},
        {61212, "ファイルを上書きしますか？"},
        {61213, "Do you overwrite the file?"},
        {61218, "拡大する位置をクリックしてください。"},
        {61219, "Click the position of zooming."},
    };
    return texts;
}

struct Tip {
    const char* japanese;
    const char* english;
};

const std::map<AppCommand, Tip>& tips() {
    static const std::map<AppCommand, Tip> texts = {
        {AppCommand::ToolSelect, {"図形選択", "Select and Edit"}},
        {AppCommand::ToolRectangleText, {"矩形枠付き文字作成", "Create Rectangle Text"}},
        {AppCommand::ToolArrow, {"矢印作成", "Create Arrow"}},
        {AppCommand::ToolCorneredLine, {"折れ線作成", "Create Cornered Line"}},
        {AppCommand::ToolRoundRectangle, {"丸長方形作成", "Create Round Rectangle"}},
        {AppCommand::NewModel, {"新規モデル作成", "New Canvas"}},
        {AppCommand::OpenModel, {"開く", "Open"}},
        {AppCommand::Save, {"上書き保存", "Save"}},
        {AppCommand::Zoom100, {"等倍表示", "Full Size"}},
        {AppCommand::Zoom200, {"２倍表示", "Double Size Zoom"}},
    };
    return texts;
}

} // namespace

std::string appString(int evenId, bool japanese) {
    // Clearing the lowest bit lets either id of a pair name it: 61208 and 61209 both give 61208
    // for Japanese and 61209 for English.
    auto found = table().find((evenId & ~1) + (japanese ? 0 : 1));
    return found == table().end() ? std::string() : std::string(found->second);
}

// A command missing from the table is an ordinary case and gives an empty text, so a new command
// works without a tip.
std::string appCommandTip(AppCommand command, bool japanese) {
    auto found = tips().find(command);
    if (found == tips().end())
        return {};
    return japanese ? found->second.japanese : found->second.english;
}
