/*
 * Turns the text of a call list into entries and answers queries by scanning them; nothing is kept
 * between calls. ReadCallList splits each line and gives a call the name and file of the
 * definition above it, so line order carries the caller relation. The queries then take an entry
 * with an empty parent for a definition and any other for a call.
 */
#include "simulation/CallList.h"

#include <cstdlib>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

void SplitFuncListLine(std::string_view text, CallListFields& fields) {
    // The length 3 is passed because a view built from the bare literal would end at its leading
    // NUL.
    size_t end = text.find_first_of(std::string_view("\0\r\n", 3));
    if (end != std::string_view::npos)
        text = text.substr(0, end);
    for (int field = 0; field < 5; ++field) {
        size_t comma = text.find(',');
        std::string value(text.substr(0, comma));
        switch (field) {
        case 0:
            fields.id = std::atoi(value.c_str());
            break;
        case 1:
            fields.name = value;
            break;
        case 2:
            fields.parentId = std::atoi(value.c_str());
            break;
        case 3:
            fields.file = value;
            break;
        default:
            fields.line = std::atoi(value.c_str());
            break;
        }
        // The first field has been written by now even for an empty line, which sets id to 0; the
        // fields after the last comma stay untouched.
        if (comma == std::string_view::npos)
            return;
        text.remove_prefix(comma + 1);
    }
}

std::vector<CallListEntry> ReadCallList(const std::string& path) {
    std::vector<CallListEntry> entries;
    std::ifstream list(path, std::ios::binary);
    std::string line;
    std::string currentName;
    std::string currentFile;
    while (list && std::getline(list, line)) {
        CallListFields fields;
        SplitFuncListLine(line, fields);
        // An empty file field marks a call. Its parent is the last definition read, not the line's
        // parentId.
        if (fields.file.empty()) {
            entries.push_back({fields.name, currentFile, currentName});
        } else {
            currentName = fields.name;
            currentFile = fields.file;
            entries.push_back({fields.name, fields.file, std::string()});
        }
    }
    return entries;
}

void CollectCallees(const std::string& name, std::vector<std::string>& found,
                    const std::vector<CallListEntry>& entries) {
    // Calls by caller, in list order; a stack instead of recursion, so that a long call chain cannot
    // exhaust the stack.
    std::unordered_map<std::string, std::vector<size_t>> callsOf;
    for (size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].parent.empty())
            callsOf[entries[i].parent].push_back(i);
    // Names already in `found` count as visited: they are neither added again nor followed.
    std::unordered_set<std::string> seen(found.begin(), found.end());
    struct Frame {
        const std::vector<size_t>* calls;
        size_t next;
    };
    std::vector<Frame> stack;
    auto push = [&](const std::string& caller) {
        auto calls = callsOf.find(caller);
        if (calls != callsOf.end())
            stack.push_back({&calls->second, 0});
    };
    push(name);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.calls->size()) {
            stack.pop_back();
            continue;
        }
        // `next` must advance before push, which may grow the stack and leave `frame` dangling. If
        // A calls B and C, and B calls D, the result is B, D, C.
        const std::string& callee = entries[(*frame.calls)[frame.next++]].name;
        if (seen.insert(callee).second) {
            found.push_back(callee);
            push(callee);
        }
    }
}

void AddDefinitionFile(const std::string& name, const std::vector<CallListEntry>& entries,
                       std::vector<std::string>& files) {
    for (const CallListEntry& entry : entries) {
        // A call entry carries its caller's file, so it cannot tell where `name` is defined.
        if (entry.name != name || entry.file.empty() || !entry.parent.empty())
            continue;
        bool known = false;
        for (const std::string& file : files)
            known = known || file == entry.file;
        if (!known) {
            files.push_back(entry.file);
            return;
        }
    }
}

bool FindMainFile(const std::vector<CallListEntry>& entries, std::string& mainFile) {
    for (const CallListEntry& entry : entries)
        if (entry.parent.empty() && entry.name == "main") {
            mainFile = entry.file;
            return true;
        }
    return false;
}
