// Both ways of replacing a file (TextFile::writeAtomically and ReplacingFile) keep what the replaced file
// had: its permissions, and a symbolic link that named it; a new file gets what the umask allows.
#include "FileLocking.h"
#include "FileReplacement.h"
#include "ReplacingFile.h"
#include "TestSupport/Files.h"
#include "TestSupport/ScratchFolder.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool replaceWithReplacingFile(const std::string& path, const std::string& text) {
    ReplacingFile file(path);
    return file.open() && file.write(text) && file.commit();
}

const struct Writer {
    const char* name;
    std::function<bool(const std::string&, const std::string&)> write;
} writers[] = {
    {"writeAtomically",
     [](const std::string& p, const std::string& t) { return TextFile::writeAtomically(p, t); }},
    {"ReplacingFile", replaceWithReplacingFile},
};

// Runs `work` in a child process and gives its exit code, or -signal when a signal ended it.
int inChild(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(work());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

mode_t modeOf(const fs::path& path) {
    struct stat info;
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Sets the umask for one test and puts the old one back.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskScope() { ::umask(old_); }

private:
    mode_t old_;
};

} // namespace

TEST(FileReplacement, APrivateFileStaysPrivate) {
    TestSupport::ScratchFolder scratch("replace-mode");
    for (const Writer& writer : writers) {
        for (mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0755)}) {
            SCOPED_TRACE(std::string(writer.name) + " " + std::to_string(mode));
            const fs::path path = scratch.path() / "drawing.svg";
            ASSERT_TRUE(TextFile::write(path.string(), "old"));
            ASSERT_EQ(::chmod(path.c_str(), mode), 0);
            ASSERT_TRUE(writer.write(path.string(), "new"));
            EXPECT_EQ(*TextFile::read(path.string()), "new");
            EXPECT_EQ(modeOf(path), mode);
            fs::remove(path);
        }
    }
}

TEST(FileReplacement, ANewFileGetsWhatTheUmaskAllows) {
    TestSupport::ScratchFolder scratch("replace-new");
    for (mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        UmaskScope scope(mask);
        EXPECT_EQ(FileReplacement::processUmask(), mask);
        for (const Writer& writer : writers) {
            SCOPED_TRACE(std::string(writer.name) + " " + std::to_string(mask));
            const fs::path path = scratch.path() / "new.svg";
            ASSERT_TRUE(writer.write(path.string(), "new"));
            EXPECT_EQ(modeOf(path), 0666 & ~mask);
            fs::remove(path);
        }
    }
}

TEST(FileReplacement, ALinkStaysAndTheFileItNamesIsReplaced) {
    TestSupport::ScratchFolder scratch("replace-link");
    const fs::path documents = scratch.path() / "documents";
    fs::create_directories(documents);
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        const fs::path target = documents / "drawing.svg";
        const fs::path link = scratch.path() / "link.svg";
        const fs::path chain = scratch.path() / "chain.svg";
        ASSERT_TRUE(TextFile::write(target.string(), "old"));
        ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
        fs::create_symlink("documents/drawing.svg", link); // relative to the link's folder
        fs::create_symlink(link, chain);
        ASSERT_TRUE(writer.write(chain.string(), "new"));
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(fs::is_symlink(chain));
        EXPECT_EQ(*TextFile::read(target.string()), "new");
        EXPECT_EQ(modeOf(target), 0600u);
        // No temporary file is left in either folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(documents), fs::directory_iterator()), 1);
        fs::remove(link);
        fs::remove(chain);
        fs::remove(target);
    }
}

TEST(FileReplacement, ALinkLoopIsWrittenAsThePathItself) {
    TestSupport::ScratchFolder scratch("replace-loop");
    const fs::path a = scratch.path() / "a", b = scratch.path() / "b";
    fs::create_symlink(b, a);
    fs::create_symlink(a, b);
    EXPECT_EQ(FileReplacement::resolveTarget(a.string()), a.string());
}

TEST(FileReplacement, AKilledWritersFileGoesAtTheNextWriteAndTheUsersHiddenFilesStay) {
    TestSupport::ScratchFolder scratch("replace-killed");
    const fs::path path = scratch.path() / "recent.ini";
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        ASSERT_TRUE(TextFile::write(path.string(), "[recent]\n"));
        // The user's own files beside it, named as a writer might name its temporary files.
        for (const char* name : {".recent.ini.backup", ".recent.ini.v1-old", ".recent.ini.Xk3p9Q"})
            ASSERT_TRUE(TextFile::write((scratch.path() / name).string(), "mine"));
        EXPECT_EQ(inChild([&] {
                      ReplacingFile file(path.string());
                      if (file.open() && file.write("half"))
                          ::raise(SIGKILL);
                      return 1;
                  }),
                  -SIGKILL);
        ASSERT_EQ(TestSupport::namesIn(scratch.path()).size(), 5u) << "the killed writer left its file";

        ASSERT_TRUE(writer.write(path.string(), "[recent]\nfile=a.svg\n"));
        EXPECT_EQ(TestSupport::namesIn(scratch.path()),
                  (std::vector<std::string>{".recent.ini.Xk3p9Q", ".recent.ini.backup", ".recent.ini.v1-old",
                                            "recent.ini"}));
        EXPECT_EQ(*TextFile::read(path.string()), "[recent]\nfile=a.svg\n");
    }
}

TEST(FileReplacement, AWriteThatFailsLeavesTheOldFileAndNoOther) {
    TestSupport::ScratchFolder scratch("replace-full");
    const fs::path path = scratch.path() / "__vandor_define.h";
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        ASSERT_TRUE(TextFile::write(path.string(), "#define USER_LIMIT 42\n"));
        // As on a full disk: no file may grow beyond 16 bytes.
        EXPECT_EQ(inChild([&] {
                      std::signal(SIGXFSZ, SIG_IGN);
                      const rlimit limit{16, 16};
                      ::setrlimit(RLIMIT_FSIZE, &limit);
                      return writer.write(path.string(), std::string(4096, '#')) ? 0 : 1;
                  }),
                  1);
        EXPECT_EQ(*TextFile::read(path.string()), "#define USER_LIMIT 42\n");
        EXPECT_EQ(TestSupport::namesIn(scratch.path()), std::vector<std::string>{"__vandor_define.h"});
    }
}

// A large file is written into blocks reserved ahead of it: the file that replaces the old one holds every
// byte and no block past its end.
TEST(FileReplacement, ALargeFileHoldsNoBlocksPastItsEnd) {
    TestSupport::ScratchFolder scratch("replace-large");
    const fs::path path = scratch.path() / "model.mdl";
    std::string text;
    for (int line = 0; text.size() < (size_t{9} << 20); ++line)
        text += "    Block " + std::to_string(line) + "\n";
    ReplacingFile file(path.string());
    ASSERT_TRUE(file.open());
    for (size_t at = 0; at < text.size(); at += 100000)
        ASSERT_TRUE(file.write(std::string_view(text).substr(at, 100000)));
    ASSERT_TRUE(file.commit());
    EXPECT_TRUE(*TextFile::read(path.string()) == text);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The blocks of the text, and a few of the file system's own for a file in many pieces.
    EXPECT_LT(static_cast<uint64_t>(info.st_blocks) * 512, text.size() + (64u << 10));
}

TEST(FileReplacement, OwnerAndGroupStayWhereTheUserMaySetThem) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser may give a file to another owner";
    TestSupport::ScratchFolder scratch("replace-owner");
    const fs::path path = scratch.path() / "setup.ini";
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        ASSERT_TRUE(TextFile::write(path.string(), "old"));
        ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        ASSERT_TRUE(writer.write(path.string(), "new"));
        struct stat info;
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 1234u);
        EXPECT_EQ(info.st_gid, 5678u);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        fs::remove(path);
    }
}

// Some network mounts keep no locks: a save goes through all the same, and a temporary file that may be a
// live writer's is not taken for a leftover.
TEST(FileReplacement, WithoutLocksTheFileIsReplacedAndNoOtherWritersFileIsRemoved) {
    TestSupport::ScratchFolder scratch("replace-nolock");
    const fs::path path = scratch.path() / "pump.mdl";
    FileLocking::simulateUnsupported(true);
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        ASSERT_TRUE(TextFile::write(path.string(), "old"));
        ASSERT_TRUE(TextFile::write((scratch.path() / ".pump.mdl.vandor-writing-AbC123").string(), "busy"));
        EXPECT_TRUE(writer.write(path.string(), "new"));
        EXPECT_EQ(*TextFile::read(path.string()), "new");
        EXPECT_EQ(TestSupport::namesIn(scratch.path()),
                  (std::vector<std::string>{".pump.mdl.vandor-writing-AbC123", "pump.mdl"}));
    }
    FileLocking::simulateUnsupported(false);
    EXPECT_EQ(ReplacingFile::removeLeftovers(path.string()), 1);
}
