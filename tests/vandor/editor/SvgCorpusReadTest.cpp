// Every diagram the analyser wrote for the fixtures reads into block and connection groups with their ids
// parsed and their branches linked, and a drawing written, read and written again gives the same bytes.
#include "SvgDocumentTestSupport.h"

#include "editor/BlockGroupC.h"
#include "editor/ConnectGroupPrim.h"

#include <regex>

namespace {

class SvgCorpusReadTest : public SvgDocumentTest {};

// The g elements of the file whose id starts with one of the letters.
int countGroups(const std::string& text, const char* letters) {
    // The digit after the letter is part of the match, so a group counts only if its id looks like
    // V1 or L3. The pattern also expects id to be the first attribute of the element.
    const std::regex pattern(std::string("<g id=\"[") + letters + "][0-9]");
    return int(
        std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

TEST_F(SvgCorpusReadTest, EveryAnalyserDiagramReadsIntoLinkedGroups) {
    const std::vector<std::string> files = analyserDiagrams();
    // Without a lower limit an empty list of diagrams would skip the loop and check nothing.
    ASSERT_GE(files.size(), 60u);
    // Counted over all diagrams and compared with zero only at the end, since a single diagram may
    // well have no branch or no constant.
    int branches = 0;
    int constants = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string text = readFileText(file);
        // Filled by the reader with pointers to groups of the current document, so it is made anew
        // for each file and used up before the next one is read.
        std::vector<GroupPrim*> constantBlocks;
        SvgReadOptions options;
        options.constantBlocks = &constantBlocks;
        read(file, options);
        int blocks = 0, connections = 0;
        for (GroupPrim* group : primsOfType<GroupPrim>(PrimType_Group)) {
            if (group->kind == GroupKind_Block) {
                ++blocks;
                EXPECT_GT(group->number, 0) << group->idText;
                // For an id such as V1|a.c|3 the bar is at index 2, and the three characters after
                // it must equal the source file a.c. An empty source file would pass that
                // comparison, as it cuts out an empty piece, so the next check rules it out.
                const size_t bar = group->idText.find('|');
                if (bar != std::string::npos) {
                    EXPECT_EQ(group->sourceFile, group->idText.substr(bar + 1, group->sourceFile.size()));
                    EXPECT_FALSE(group->sourceFile.empty()) << group->idText;
                }
            } else if (group->kind == GroupKind_Connection) {
                ++connections;
                auto* connection = static_cast<ConnectGroupPrim*>(group);
                EXPECT_GT(connection->number, 0) << group->idText;
                EXPECT_GT(connection->fromNumber, 0) << group->idText;
                EXPECT_GT(connection->toNumber, 0) << group->idText;
                // Has to stop the test when it fails, because front() on an empty list is
                // undefined.
                ASSERT_FALSE(group->children.empty());
                EXPECT_EQ(group->children.front()->GetType(), PrimType_Line) << group->idText;
                // A connection starts either at a block or at another connection. The second case
                // is a branch, and it must also know the line it leaves from, which has to belong
                // to that other connection.
                GroupPrim* from = connection->GetFromGroup();
                ASSERT_NE(from, nullptr) << group->idText;
                if (from->kind == GroupKind_Connection) {
                    ++branches;
                    ASSERT_NE(connection->branchLine, nullptr) << group->idText;
                    EXPECT_EQ(connection->branchLine->GetParent(), from);
                }
            }
        }
        // The raw text is counted independently of the reader, so a group that was dropped or
        // given the wrong kind shows up as a difference.
        EXPECT_EQ(blocks, countGroups(text, "ASPVRC"));
        EXPECT_EQ(connections, countGroups(text, "LO"));
        for (GroupPrim* group : constantBlocks) {
            ++constants;
            auto* constant = static_cast<BlockGroupC*>(group);
            ASSERT_NE(constant->valueText, nullptr) << group->idText;
            // The number kept in the block must be the one its text shows, converted in the same
            // way with atof.
            EXPECT_EQ(constant->value, std::atof(constant->valueText->text.c_str()));
        }
    }
    EXPECT_GT(branches, 0);
    EXPECT_GT(constants, 0);
}

TEST_F(SvgCorpusReadTest, WriteReadWriteGivesTheSameBytes) {
    for (const std::string& file : analyserDiagrams()) {
        SCOPED_TRACE(file);
        read(file);
        // Taken before the first write, so that a primitive lost in writing or in reading back is
        // noticed even if the two written files agree.
        const size_t primitives = prims().size();
        const std::string first = scratch("first.svg");
        // The comparison is between two files from this writer, not with the analyser's file,
        // whose layout may differ. What is required is that reading and writing again changes
        // nothing.
        SvgDocumentWriter_write(document, first, false);
        read(first);
        EXPECT_EQ(prims().size(), primitives);
        const std::string second = scratch("second.svg");
        SvgDocumentWriter_write(document, second, false);
        const std::string firstText = readFileText(first);
        ASSERT_EQ(readFileText(second), firstText);
        // The closing tag with its line break is 7 characters long, so its last occurrence must
        // start 7 before the end, with nothing after it.
        EXPECT_EQ(firstText.rfind("</svg>\n"), firstText.size() - 7);
    }
}

} // namespace
