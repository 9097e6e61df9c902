// A comment of the C source, kept as a statement of the block in which the scanner met it, so that it
// shows in the function's diagram as a green text box.
#pragma once

#include "model/KoInstruction.h"

#include <string>
#include <utility>
#include <vector>

class KoBlock;

class KoComment : public KoInstruction {
public:
    KO_CLASS(KoComment, KoInstruction)
    KO_INSTANCE_LIST(KoComment)

    // `linePosition` is the scanner's flag (0, 1 or 2); `lineNumber` the line where the comment ended.
    KoComment(KoProgram& program, KoBlock* block, const RWCString& text, int linePosition, int lineNumber);
    KoComment(const KoComment& other);
    ~KoComment() override;

    KoInstruction* clone() const override { return new KoComment(*this); }
    // A C comment; "*/" inside the text is broken up so that the comment cannot end early.
    SourceText& printSource(SourceText& os) override;
    // The block is kept in `block`; the statement base's container stays null.
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override;

    KoBlock* block() const { return block_; }
    const RWCString& text() const { return text_; }
    int startsLine() const { return linePosition_; }
    int lineNumber() const { return lineNumber_; }
    // The text cut into lines as the diagram shows it; empty until the diagram sets it.
    const std::vector<std::string>& lines() const { return lines_; }
    void setLines(std::vector<std::string> lines) { lines_ = std::move(lines); }

private:
    KoBlock* block_; // the block listing the comment, not owned
    RWCString text_; // ANSI code page, possibly several lines
    int linePosition_;
    int lineNumber_;
    std::vector<std::string> lines_; // set by the diagram's layout
};
