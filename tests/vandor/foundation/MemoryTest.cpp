/*
 * Exercises the memory helpers: checked allocation, a bounded fill buffer, a record array, a stack
 * of frames and an intrusive linked list. The buffer, the array and the stack work inside memory
 * that the test supplies, so results are compared with addresses and offsets in it. Exhausted
 * space is cut off by the fill buffer but reported as an error by the array and the stack. The
 * list functions reach the link through a member pointer and need no list type of their own.
 */
#include "FoundationTest.h"

#include "ArrX.h"
#include "BigStack.h"
#include "ListX.h"
#include "StdPlus.h"

#include <cstring>

namespace {

using MemoryTest = FoundationTest;

// The list functions get &Node::next to find the link, so the position of the member does not
// matter.
struct Node {
    int value;
    Node* next;
};

// ArrX_Able knows a record just by its size and the offset of its used flag; zero means free.
struct Record {
    char used;
    int payload;
};

} // namespace

// The name and number given to the check appear in the text as "CadPrim(12)". A block that is not
// null comes back unchanged, so the check can wrap an allocation, and freeing null must do
// nothing.
TEST_F(MemoryTest, CheckedAllocationReportsANullPointer) {
    Errors_Msg msg = reportedBy([] { StdPlus_chkMalloc(nullptr, "CadPrim", 12); });
    EXPECT_EQ(msg.code, StdPlus_Err_MallocFailure);
    EXPECT_EQ(msg.text, "CadPrim(12) : id = 1, code = 709, StdPlus_Err_MallocFailure, malloc できません");
    void* block = StdPlus_malloc(16);
    EXPECT_EQ(StdPlus_chkMalloc(block, "x", 1), block);
    StdPlus_free(block);
    StdPlus_free(nullptr);
}

// Text is cut so that its terminator still fits: 4 bytes hold "abc" and a zero. A further
// character takes the last byte, over that zero, so the memory is then compared by length and not
// as a C string.
TEST_F(MemoryTest, FillBufferCutsWhatDoesNotFit) {
    char memory[4];
    ArrX_Buf buf;
    ArrX_Buf_init(&buf, memory, sizeof memory);
    ArrX_Buf_addStr(&buf, "abcdef");
    EXPECT_STREQ(memory, "abc");
    EXPECT_EQ(buf.cur, buf.end);
    ArrX_Buf_addChr(&buf, 'z');
    EXPECT_EQ(std::string(memory, 4), "abcz");

    char roomy[8] = {};
    ArrX_Buf_init(&buf, roomy, sizeof roomy);
    ArrX_Buf_addStr(&buf, "ab");
    ArrX_Buf_addStr(&buf, "cd");
    EXPECT_STREQ(roomy, "abcd");
    // cur stands on the terminator, which lets the next text overwrite it. Of the 10 bytes added
    // below, just the 4 that still fit are stored, without a terminator.
    EXPECT_EQ(buf.cur, roomy + 4);
    ArrX_Buf_addMem(&buf, "0123456789", 10);
    EXPECT_EQ(std::string(roomy, 8), "abcd0123");
    EXPECT_EQ(buf.cur, buf.end);
}

// The records start uninitialised, so init has to clear the used flags before the first lookup can
// return index 0. getEmpty does not mark what it hands out; the caller sets used, or the same
// record comes back again.
TEST_F(MemoryTest, RecordArrayHandsOutEmptyRecordsAndReportsWhenFull) {
    Record records[3];
    ArrX_Able able;
    ArrX_Able_init(&able, records, sizeof records, sizeof(Record), offsetof(Record, used));
    auto* first = static_cast<Record*>(ArrX_Able_getEmpty(&able, sizeof(Record), offsetof(Record, used)));
    EXPECT_EQ(first, &records[0]);
    records[0].used = 1;
    records[2].used = 1;
    EXPECT_EQ(ArrX_Able_getEmpty(&able, sizeof(Record), offsetof(Record, used)), &records[1]);

    // Starts at records[1], which is unused, so the step has to end on records[2].
    char* position = able.first + sizeof(Record);
    ArrX_Able_forNextUsed(&position, sizeof(Record), offsetof(Record, used), able.last);
    EXPECT_EQ(position, reinterpret_cast<char*>(&records[2]));

    records[1].used = 1;
    Errors_Msg msg = reportedBy([&] { ArrX_Able_getEmpty(&able, sizeof(Record), offsetof(Record, used)); });
    EXPECT_EQ(msg.code, ArrX_Err_Full);
    EXPECT_EQ(msg.message(), "ArrX_Able が満杯です");
}

// A push takes 4 of the 8 bytes, and the first block takes the other 4. The request for 1 byte is
// rounded up before the check, which is why the message says request=4.
TEST_F(MemoryTest, BigStackRoundsToFourBytesAndReportsWhatIsLeft) {
    alignas(8) char memory[8];
    BigStack stack;
    BigStack_init(&stack, memory, sizeof memory);
    BigStack_push(&stack);
    char* block = static_cast<char*>(BigStack_alloc(&stack, 4));
    EXPECT_EQ(block, memory + 4);
    Errors_Msg msg = reportedBy([&] { BigStack_alloc(&stack, 1); });
    EXPECT_EQ(msg.code, BigStack_Full);
    EXPECT_EQ(msg.message(), "BigStack 不足です (usable=0, request=4)");
}

// The first push and block fill bytes 0 to 7, and the second push fills 8 to 11, so the 5-byte
// block starts at 12. Each pop returns top to where it stood before the matching push: 8, then the
// base.
TEST_F(MemoryTest, BigStackFramesReleaseEverythingSinceTheirPush) {
    alignas(8) char memory[64];
    BigStack stack;
    BigStack_init(&stack, memory, sizeof memory);
    BigStack_push(&stack);
    EXPECT_EQ(BigStack_alloc(&stack, 1), memory + 4);
    BigStack_push(&stack);
    EXPECT_EQ(BigStack_alloc(&stack, 5), memory + 12);
    BigStack_pop(&stack);
    EXPECT_EQ(stack.top, memory + 8);
    BigStack_pop(&stack);
    EXPECT_EQ(stack.top, stack.base);
    EXPECT_EQ(stack.frame, nullptr);
}

// The node passed third is the one to insert before, and null appends. So b, then a before b, then
// c at the end gives a, b, c. A negative index counts as 0, and an index past the end gives null.
TEST_F(MemoryTest, ListKeepsOrderThroughInsertRemoveAndReverse) {
    Node* head = nullptr;
    Node a{1, nullptr}, b{2, nullptr}, c{3, nullptr}, foreign{9, nullptr};
    ListX_insert(&head, &Node::next, nullptr, &b);
    EXPECT_EQ(head, &b);
    ListX_insert(&head, &Node::next, &b, &a);
    ListX_insert(&head, &Node::next, nullptr, &c);
    EXPECT_EQ(ListX_getN(&head, &Node::next), 3);
    EXPECT_EQ(ListX_get(&head, &Node::next, 0), &a);
    EXPECT_EQ(ListX_get(&head, &Node::next, -5), &a);
    EXPECT_EQ(ListX_get(&head, &Node::next, 3), nullptr);
    EXPECT_EQ(ListX_getIndex(&head, &Node::next, &c), 2);
    EXPECT_EQ(ListX_getIndex(&head, &Node::next, &foreign), -1);
    EXPECT_EQ(ListX_getPrev(&head, &Node::next, &c), &b);
    EXPECT_EQ(ListX_getPrev(&head, &Node::next, &a), nullptr);
    EXPECT_EQ(ListX_getLast(&head, &Node::next), &c);

    ListX_reverse(&head, &Node::next);
    EXPECT_EQ(ListX_get(&head, &Node::next, 0), &c);
    EXPECT_EQ(ListX_getLast(&head, &Node::next), &a);

    ListX_remove(&head, &Node::next, &b);
    EXPECT_EQ(ListX_getN(&head, &Node::next), 2);
    EXPECT_EQ(c.next, &a);
}

// Reversing a single node must leave its link null; a link to itself would make every later walk
// endless.
TEST_F(MemoryTest, ListEdgesOfEmptyAndOneNodeLists) {
    Node* head = nullptr;
    EXPECT_EQ(ListX_get(&head, &Node::next, 0), nullptr);
    EXPECT_EQ(ListX_getLast(&head, &Node::next), nullptr);
    EXPECT_EQ(ListX_getN(&head, &Node::next), 0);
    Node only{1, nullptr};
    ListX_insert(&head, &Node::next, nullptr, &only);
    ListX_reverse(&head, &Node::next);
    EXPECT_EQ(head, &only);
    EXPECT_EQ(only.next, nullptr);
}

TEST_F(MemoryTest, ListAllocatedNodesAreFreedWithTheirCallback) {
    Node* head = nullptr;
    ListX_addFirstNew(&head, &Node::next)->value = 2;
    ListX_addFirstNew(&head, &Node::next)->value = 1;
    ListX_insertNew(&head, &Node::next, nullptr)->value = 3;
    // Static because the callback is a plain function pointer and cannot capture. It outlives the
    // test, so it is cleared in case the test runs again in the same process.
    static std::vector<int> seen;
    seen.clear();
    // The callback reads the node, so it has to run before the node's memory is released. The
    // order 1, 2, 3 is list order, not the order of creation.
    ListX_freeAll(
        &head, &Node::next, +[](Node* node) { seen.push_back(node->value); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(head, nullptr);
}
