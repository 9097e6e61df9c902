// Every visit operation of the forwarding visitor, followed up its chain of base kinds.
#include "model/KoForwardingVisitor.h"

#include "model/KoNodeHeaders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// A node is only ever passed on to the operation of one of its own base classes.
#define KO_FORWARDED_NODE(kind, base, folder)                                                                \
    static_assert(std::is_base_of_v<base, kind>, #kind " is passed on to " #base ", which is not its base");
#include "model/KoNodeKinds.def"

// Records each operation it reaches, then does what the forwarding visitor does.
class ChainRecorder : public KoForwardingVisitor {
public:
    // Kind names in the order their operations are reached. Each override records before it
    // forwards, so the starting kind comes first and the last base reached comes last.
    std::vector<std::string> chain;
#define KO_NODE(kind, folder)                                                                                \
    void visit##kind(kind* node) override {                                                                  \
        chain.push_back(#kind);                                                                              \
        KoForwardingVisitor::visit##kind(node);                                                              \
    }
#include "model/KoNodeKinds.def"
};

// Uses a fresh recorder for each call, so no chain carries over into the next. Forwarding calls
// are virtual and land back in the recorder's overrides, so one call to visit collects the whole
// chain. The tests pass null nodes, so no operation on the way may read its node.
std::vector<std::string> chainOf(const std::function<void(KoVisitor&)>& visit) {
    ChainRecorder recorder;
    visit(recorder);
    return recorder.chain;
}

} // namespace

TEST(KoForwardingVisitor, EveryOperationPassesItsNodeUpTheChainOfBaseKinds) {
    struct Forward {
        std::string kind;
        std::string next; // the operation the node is passed on to, empty for none
        std::function<void(KoVisitor&)> visit;
    };
    // A kind that is forwarded gets its base as next, while one that is not gets an empty string.
    // The cast gives the null pointer the parameter type of the operation under test.
    const std::vector<Forward> forwards = {
#define KO_NODE(kind, folder) {#kind, "", [](KoVisitor& v) { v.visit##kind(static_cast<kind*>(nullptr)); }},
#define KO_FORWARDED_NODE(kind, base, folder)                                                                \
    {#kind, #base, [](KoVisitor& v) { v.visit##kind(static_cast<kind*>(nullptr)); }},
#include "model/KoNodeKinds.def"
    };
    for (const Forward& start : forwards) {
        std::vector<std::string> expected;
        // Follows next from row to row until it is empty: KoAdd leads to KoBinary, then to
        // KoExpression, which passes its node to none. A cycle among the forwards would keep this
        // loop from ending.
        for (std::string current = start.kind; !current.empty();) {
            expected.push_back(current);
            std::string next;
            // next starts out empty, so a name without a row of its own also ends the walk, after
            // being recorded.
            for (const Forward& forward : forwards)
                if (current == forward.kind)
                    next = forward.next;
            current = next;
        }
        EXPECT_EQ(chainOf(start.visit), expected) << start.kind;
    }
}

// These chains are written out by hand because the test above draws its expectations from the node
// list itself and would agree with a wrong base there. The last two cases pass their node on to
// nothing.
TEST(KoForwardingVisitor, ChainsEndAtTheFamilyBases) {
    const std::vector<std::pair<std::function<void(KoVisitor&)>, std::vector<std::string>>> cases = {
        {[](KoVisitor& v) { v.visitKoAdd(nullptr); }, {"KoAdd", "KoBinary", "KoExpression"}},
        {[](KoVisitor& v) { v.visitKoPostPlusPlus(nullptr); },
         {"KoPostPlusPlus", "KoModifyingUnary", "KoCall", "KoExpression"}},
        {[](KoVisitor& v) { v.visitKoFile(nullptr); }, {"KoFile", "KoBlock", "KoInstruction"}},
        {[](KoVisitor& v) { v.visitKoDefVar(nullptr); }, {"KoDefVar", "KoDef", "KoInstruction"}},
        {[](KoVisitor& v) { v.visitKoProduct(nullptr); }, {"KoProduct", "KoSP", "KoExpression"}},
        {[](KoVisitor& v) { v.visitKoBasicType(nullptr); }, {"KoBasicType"}},
        {[](KoVisitor& v) { v.visitKoUnkown(nullptr); }, {"KoUnkown"}},
    };
    // The message reads the front of expected, so each case must name at least its starting kind.
    for (const auto& [visit, expected] : cases)
        EXPECT_EQ(chainOf(visit), expected) << expected.front();
}
