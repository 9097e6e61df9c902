/*
 * Drives a mailslot reader and writer against each other inside one process, over a socket file
 * whose path is derived from the mailslot name. The fixture points the endpoint folder at a
 * scratch directory, so a reader has to be created there before a writer can open the same name.
 * From there the tests follow messages through the queue, and then the endpoint itself: who may
 * hold it, what remains when its reader dies, and which folders are accepted.
 */
#include "Mailslot.h"
#include "TestSupport/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Unescaped, this is \\.\mailslot\vandor\sim, which becomes the socket file mailslot.vandor.sim in
// the endpoint folder.
const char* const simSlot = "\\\\.\\mailslot\\vandor\\sim";

// Each test gets its own private endpoint folder through XDG_RUNTIME_DIR.
class MailslotTest : public testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // Kept apart from the text, so that TearDown can tell a variable that was unset from one
        // that was set but empty.
        hadOld_ = old != nullptr;
        // Copied before setenv, which may invalidate the pointer getenv returned.
        old_ = old ? old : "";
        ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    }
    void TearDown() override {
        if (hadOld_)
            ::setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

    TestSupport::ScratchFolder scratch_{"mailslot"}; // mode 0700, as the endpoint folder must be
    // Must stay below scratch_: members are initialised in declaration order, and this one reads
    // the scratch folder's path.
    const fs::path folder_ = scratch_.path();
    bool hadOld_ = false;
    std::string old_;
};

// A status other than Message is recorded as a failure but does not end the test; the caller then
// compares whatever the string holds.
std::string receiveOne(Mailslot::Reader& reader) {
    std::string message;
    EXPECT_EQ(reader.receive(message, 2000), Mailslot::Reader::Status::Message);
    return message;
}

} // namespace

// Backslashes become dots and letters are lowered, so names differing only in case share an
// endpoint. Other characters such as a space, slash or dot become underscores one for one: "a
// b/../c" gives "a_b____c", where the four characters "/../" turn into four underscores and cannot
// climb out of the folder.
TEST_F(MailslotTest, EndpointNamesFollowTheMailslotName) {
    struct Case {
        const char* name;
        const char* endpoint; // below the folder; empty: refused
    } cases[] = {
        {"\\\\.\\mailslot\\vandor\\sim", "mailslot.vandor.sim"},
        {"\\\\.\\MailSlot\\Vandor\\SIM", "mailslot.vandor.sim"},
        {"\\\\.\\mailslot\\a b/../c", "mailslot.a_b____c"},
        {"\\\\.\\mailslot\\", ""},
        {"\\\\server\\mailslot\\x", ""},
        {"vandor\\sim", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string expected = *c.endpoint ? folder_.string() + "/" + c.endpoint : "";
        EXPECT_EQ(Mailslot::endpointPath(c.name), expected) << c.name;
    }
    // With "mailslot." in front, the file name alone is 129 characters, more than the 108 bytes a
    // Unix socket address holds on Linux.
    std::string tooLong = std::string("\\\\.\\mailslot\\") + std::string(120, 'x');
    std::string error;
    EXPECT_EQ(Mailslot::endpointPath(tooLong, &error), "");
    EXPECT_NE(error.find("too long"), std::string::npos);
}

TEST_F(MailslotTest, MessagesArriveWholeAndInOrder) {
    auto reader = Mailslot::Reader::create(simSlot);
    ASSERT_TRUE(reader);
    EXPECT_TRUE(fs::is_socket(folder_ / "mailslot.vandor.sim"));
    auto writer = Mailslot::Writer::open(simSlot);
    ASSERT_TRUE(writer);
    // Ten characters and the terminating NUL make 11 bytes; the writes without a length send no
    // NUL.
    ASSERT_TRUE(writer->write("a,1.500000", 11)); // with its NUL, as the harness sends it
    ASSERT_TRUE(writer->write("b,2.000000;c,3.000000"));
    ASSERT_TRUE(writer->write(std::string(Mailslot::Reader::maxMessageSize, 'm')));
    ASSERT_TRUE(writer->write("end", 4));
    // The length argument keeps the NUL in the expected string; a plain literal would be one byte
    // shorter and compare unequal.
    EXPECT_EQ(receiveOne(*reader), std::string("a,1.500000", 11));
    EXPECT_EQ(receiveOne(*reader), "b,2.000000;c,3.000000");
    EXPECT_EQ(receiveOne(*reader).size(), Mailslot::Reader::maxMessageSize);
    EXPECT_EQ(receiveOne(*reader), std::string("end", 4));
    std::string message = "untouched";
    // The queue is empty by now, and a receive that times out must leave the caller's string
    // alone.
    EXPECT_EQ(reader->receive(message, 0), Mailslot::Reader::Status::Timeout);
    EXPECT_EQ(message, "untouched");
}

TEST_F(MailslotTest, AnOversizeMessageIsDroppedAndTheNextOneArrives) {
    auto reader = Mailslot::Reader::create(simSlot);
    ASSERT_TRUE(reader);
    auto writer = Mailslot::Writer::open(simSlot);
    ASSERT_TRUE(writer);
    // The writer accepts one byte over the limit; it is the reader that drops the message and
    // reports it.
    ASSERT_TRUE(writer->write(std::string(Mailslot::Reader::maxMessageSize + 1, 'x')));
    ASSERT_TRUE(writer->write("next"));
    std::string message;
    EXPECT_EQ(reader->receive(message, 2000), Mailslot::Reader::Status::Dropped);
    EXPECT_EQ(receiveOne(*reader), "next");
}

TEST_F(MailslotTest, OneReaderAtATime) {
    std::string error;
    auto first = Mailslot::Reader::create(simSlot, &error);
    ASSERT_TRUE(first) << error;
    // Lets a caller tell a name already in use from other reasons for failing.
    bool held = false;
    EXPECT_FALSE(Mailslot::Reader::create(simSlot, &error, &held));
    EXPECT_NE(error.find("has a reader already"), std::string::npos) << error;
    EXPECT_TRUE(held);
    // Another name is another mailslot.
    EXPECT_TRUE(Mailslot::Reader::create("\\\\.\\mailslot\\vandor\\other"));
    // Destroying the reader removes its socket file and frees the name.
    first.reset();
    EXPECT_FALSE(fs::exists(folder_ / "mailslot.vandor.sim"));
    // held is still true from the refused attempt, so the check below shows that a successful
    // create clears it.
    EXPECT_TRUE(Mailslot::Reader::create(simSlot, &error, &held));
    EXPECT_FALSE(held);
}

TEST_F(MailslotTest, AWriterWithoutReaderFails) {
    EXPECT_FALSE(Mailslot::Writer::open(simSlot));

    // A socket file left behind by a reader that died takes no messages, and does not stop a new reader.
    pid_t child = ::fork();
    if (child == 0) {
        // _exit runs no destructors, so the reader's socket file stays behind as it would after a
        // crash. The exit code tells the parent whether the reader was made at all.
        auto dying = Mailslot::Reader::create(simSlot);
        ::_exit(dying ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(fs::is_socket(folder_ / "mailslot.vandor.sim"));
    EXPECT_FALSE(Mailslot::Writer::open(simSlot));

    auto reader = Mailslot::Reader::create(simSlot);
    ASSERT_TRUE(reader);
    auto writer = Mailslot::Writer::open(simSlot);
    ASSERT_TRUE(writer);
    // The writer was opened while the reader lived; its next write must report the loss instead of
    // succeeding.
    reader.reset();
    EXPECT_FALSE(writer->write("lost"));
}

TEST_F(MailslotTest, AFolderOthersCanEnterIsRefused) {
    // Mode 0750: group access alone is enough for both the reader and the writer to refuse the
    // folder.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                    fs::perm_options::replace);
    std::string error;
    EXPECT_FALSE(Mailslot::Reader::create(simSlot, &error));
    EXPECT_NE(error.find("only its owner"), std::string::npos) << error;
    EXPECT_FALSE(Mailslot::Writer::open(simSlot));
}

TEST_F(MailslotTest, WithoutRuntimeFolderTheEndpointIsInAFreshPrivateTmpFolder) {
    // A folder of a fixed name could be made by someone else first; a fresh one cannot. (The fixed name
    // is not planted here: other programs of this user on the machine may use it.)
    const std::string fixed = "/tmp/vandor-" + std::to_string(::geteuid());
    ::unsetenv("XDG_RUNTIME_DIR");
    ::unsetenv("VANDOR_MAILSLOT_FOLDER");
    std::string error;
    const std::string folder = Mailslot::endpointFolder(&error);
    ASSERT_FALSE(folder.empty()) << error;
    EXPECT_NE(folder, fixed);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the fixed name, a dot, then a part that varies.
    EXPECT_EQ(folder.rfind(fixed + ".", 0), 0u) << folder;
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(Mailslot::endpointFolder(), folder) << "one folder for the whole process";
    {
        auto reader = Mailslot::Reader::create(simSlot, &error);
        ASSERT_TRUE(reader) << error;
        auto writer = Mailslot::Writer::open(simSlot);
        ASSERT_TRUE(writer);
        ASSERT_TRUE(writer->write("hello", 5));
        EXPECT_EQ(receiveOne(*reader), "hello");
    }
    // A program this process starts is told the folder.
    EXPECT_EQ(Mailslot::folderEnvironment(), "VANDOR_MAILSLOT_FOLDER=" + folder);
    ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    EXPECT_EQ(Mailslot::folderEnvironment(), "") << "a runtime folder is inherited anyway";
}

// The sender outruns the reader at some point in 20000 messages, so a write that failed or lost
// data on a full queue would show up as a gap in the numbers.
TEST_F(MailslotTest, AWriterWaitsWhileTheReadersQueueIsFull) {
    auto reader = Mailslot::Reader::create(simSlot);
    ASSERT_TRUE(reader);
    const int count = 20000;
    std::thread sender([] {
        auto writer = Mailslot::Writer::open(simSlot);
        ASSERT_TRUE(writer);
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(writer->write(std::to_string(i)));
    });
    int expected = 0;
    std::string message;
    // expected is both the count so far and the next number due. It is tested first, so no receive
    // waits for a message after the last one.
    while (expected < count && reader->receive(message, 60000) == Mailslot::Reader::Status::Message) {
        ASSERT_EQ(message, std::to_string(expected));
        ++expected;
    }
    // Joined before the final check, so the sender has finished and its own assertions are
    // recorded.
    sender.join();
    EXPECT_EQ(expected, count);
}
