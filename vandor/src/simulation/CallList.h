// The analyser's call list (<M>/<modelName>.txt), as the simulation build reads it: which file defines the
// function under test and the functions it calls, and which file holds main.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The five comma-separated fields of one line; the text ends at a NUL, CR or LF.
struct CallListFields {
    int id = 0;
    std::string name;
    int parentId = 0;
    std::string file;
    int line = 0;
};
// Missing fields keep the values `fields` had.
void SplitFuncListLine(std::string_view text, CallListFields& fields);

// One line with its caller: a definition has a file and no parent; a call names the function it calls,
// with the calling function as parent and that function's file.
struct CallListEntry {
    std::string name;
    std::string file;
    std::string parent;
};

// The entries of the call list at `path`; empty when it cannot be read.
std::vector<CallListEntry> ReadCallList(const std::string& path);

// Appends to `found`, depth first, every function `name` calls, then every function those call, each once.
void CollectCallees(const std::string& name, std::vector<std::string>& found,
                    const std::vector<CallListEntry>& entries);

// Appends the file that defines `name` to `files` unless it is there already.
void AddDefinitionFile(const std::string& name, const std::vector<CallListEntry>& entries,
                       std::vector<std::string>& files);

// Finds the first definition of main: true, with its file in `mainFile`; false when there is none.
bool FindMainFile(const std::vector<CallListEntry>& entries, std::string& mainFile);
