/*
 * Turns the call list into a flat vector in which each item points to its parent by index, and
 * resolves an item of that vector to a file and function. Parents are looked up only among items
 * already added, so a parent's index is lower than its child's and the climb in funcTreeTarget
 * ends. The text helpers take an item's label apart again to build a diagram path.
 */
#include "app/FuncTreeItems.h"

#include "PathUtil.h"
#include "simulation/CallList.h"

std::vector<FuncTreeItem> buildFuncTreeItems(std::string_view listText, const std::string& rootText) {
    std::vector<FuncTreeItem> items{{rootText, -1, 0}};
    std::string lastFile;
    size_t start = 0;
    while (start < listText.size()) {
        size_t end = listText.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = listText.size();
        std::string_view line = listText.substr(start, end - start);
        // With "\r\n" the next round starts at the "\n" and yields an empty line, which is
        // skipped.
        start = end + 1;
        if (line.empty())
            continue;
        CallListFields fields;
        SplitFuncListLine(line, fields);
        // A line without a file name belongs to the last file named.
        if (!fields.file.empty() && fields.file != lastFile) {
            items.push_back({fields.file, 0, 0});
            lastFile = fields.file;
        }
        int parent = -1;
        if (fields.parentId == 0) {
            for (size_t i = 1; i < items.size() && parent < 0; ++i)
                if (items[i].parent == 0 && items[i].text == lastFile)
                    parent = int(i);
        } else {
            // Each file of a generation of several numbers its ids from 1 again; a caller always comes
            // before its calls, so the latest item with the id is the caller.
            for (size_t i = items.size(); i-- > 1 && parent < 0;)
                if (items[i].id == fields.parentId)
                    parent = int(i);
        }
        // A line whose file or caller has no item yet is dropped, since it has nowhere to hang.
        if (parent < 0)
            continue;
        items.push_back({fields.name + "(" + std::to_string(fields.line) + ")", parent, fields.id});
    }
    return items;
}

bool funcTreeTarget(const std::vector<FuncTreeItem>& items, int item, int& fileItem, int& functionItem) {
    if (item < 0 || item >= int(items.size()))
        return false;
    // Climb from a call (however deeply nested) to the function directly under a file item.
    int function = item;
    // With root 0, file 1, function 2 and call 3, a climb from 3 moves to 2, whose grandparent is
    // the root, and stops with file 1 and function 2.
    while (true) {
        int p = items[function].parent;
        if (p < 0 || items[p].parent < 0)
            return false; // the root or a file item
        if (items[items[p].parent].parent < 0)
            break;
        function = p;
    }
    fileItem = items[function].parent;
    functionItem = function;
    return true;
}

std::string cutAtLastDot(const std::string& text) {
    size_t dot = text.rfind('.');
    return dot == std::string::npos ? text : text.substr(0, dot);
}

std::string functionNameOf(const std::string& itemText) {
    size_t paren = itemText.rfind('(');
    return paren == std::string::npos ? itemText : itemText.substr(0, paren);
}

std::string diagramPathOf(const std::string& svgFolder, const std::string& fileText,
                          const std::string& functionItemText) {
    return PathUtil::join(svgFolder,
                          cutAtLastDot(fileText) + "_" + functionNameOf(functionItemText) + ".svg");
}
