// A small reader of MDL text for the tests: the section tree, and the checks that make a model loadable.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct MdlSection {
    std::string name; // "Model", "System", "Block", "Line", "Branch" ...
    std::vector<std::pair<std::string, std::string>> params; // key and raw value, in order
    std::vector<std::unique_ptr<MdlSection>> children;

    // The raw value of the first parameter `key`, empty when there is none.
    std::string value(const std::string& key) const;
    // The value with its quotes removed and escapes resolved.
    std::string text(const std::string& key) const;
    bool has(const std::string& key) const;
};

// Parses the text; on a syntax fault (unbalanced braces, a broken string) returns null and sets `error`.
std::unique_ptr<MdlSection> parseMdl(const std::string& text, std::string& error);

// The numbers of a list such as "[2, 1]", in order ("Ports", "Position").
std::vector<int> numbersIn(const std::string& list);

// The System a subsystem block holds; null for any other block.
const MdlSection* innerSystem(const MdlSection& block);

// Every problem that would keep the model from loading: block names repeated within a System; a Line or
// Branch naming a block missing from its System, or a port outside what the block has and declares in
// Ports; an ifaction end at a block without an action port; an If or SwitchCase whose outputs differ from
// what its parameters give or are not each wired to one action subsystem; a Switch not fed once on each of
// its three inputs. Empty when sound.
std::vector<std::string> checkMdl(const MdlSection& model);
