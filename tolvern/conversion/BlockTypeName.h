// The block type a block record names, held as a number in the table of the type names made so far: a model
// holds hundreds of thousands of blocks and a few dozen type names, and a text in place took 32 bytes of
// each block's record. It reads and compares as the text it stands for.
#pragma once

#include "conversion/BlockTypes.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

class BlockTypeName {
public:
    BlockTypeName() = default;
    BlockTypeName(std::string_view text) : id_(idOf(text)) {}
    BlockTypeName(const std::string& text) : BlockTypeName(std::string_view(text)) {}
    BlockTypeName(const char* text) : BlockTypeName(std::string_view(text)) {}
    BlockTypeName& operator=(std::string_view text) {
        id_ = idOf(text);
        return *this;
    }
    BlockTypeName& operator=(const std::string& text) { return *this = std::string_view(text); }
    BlockTypeName& operator=(const char* text) { return *this = std::string_view(text); }

    const std::string& str() const { return textOf(id_); }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }
    bool empty() const { return id_ == 0; }
    // The known types hold the numbers of their BlockType, so the type needs no look-up of the text.
    BlockType type() const { return id_ < BLOCK_TYPES_END ? static_cast<BlockType>(id_) : BlockType::Other; }

    friend bool operator==(const BlockTypeName& a, const BlockTypeName& b) { return a.id_ == b.id_; }
    friend bool operator==(const BlockTypeName& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const BlockTypeName& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const BlockTypeName& a, const char* b) { return a.str() == b; }
    // The type and the row, as blockTypeOf and blockTypeRow of the text give them. Found for a BlockTypeName
    // argument only, so that a text still takes the look-up by name.
    friend BlockType blockTypeOf(const BlockTypeName& name) { return name.type(); }
    friend const BlockTypeRow& blockTypeRow(const BlockTypeName& name) { return ::blockTypeRow(name.type()); }
    friend std::ostream& operator<<(std::ostream& out, const BlockTypeName& name) {
        return out << name.str();
    }

private:
    // The number of `text`, given it when it has none yet; 0 for the empty text. The types the converter
    // knows (BlockTypes.h) have fixed numbers; others, such as a caption's before it becomes a type, get the
    // next free one.
    static uint8_t idOf(std::string_view text);
    static const std::string& textOf(uint8_t id);

    uint8_t id_ = 0;
};
