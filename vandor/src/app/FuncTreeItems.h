// The function tree's items, built from the analyser's call list (<M>/<modelName>.txt): one root named
// after the list, one item per source file, the functions defined in each file under it and the calls each
// function makes under the function. Kept apart from the widget so that the rules can be tested alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct FuncTreeItem {
    std::string text;
    int parent = -1; // index of the parent item; -1 for the root
    int id = 0;      // the call list's id; 0 for the root and file items
};

// Item 0 is the root with the text `rootText`. Lines are read whole, in order.
std::vector<FuncTreeItem> buildFuncTreeItems(std::string_view listText, const std::string& rootText);

// The file and the function an item stands for: for a function item its file and itself, for a call item
// (however deeply nested) the file and the function that makes it. False for the root and file items.
bool funcTreeTarget(const std::vector<FuncTreeItem>& items, int item, int& fileItem, int& functionItem);

// "a.c" -> "a"; a text without "." stays whole.
std::string cutAtLastDot(const std::string& text);
// "func(12)" -> "func"; a text without "(" stays whole.
std::string functionNameOf(const std::string& itemText);
// "<svgFolder>/<file without extension>_<function>.svg", the analyser's name of a function's diagram.
std::string diagramPathOf(const std::string& svgFolder, const std::string& fileText,
                          const std::string& functionItemText);
