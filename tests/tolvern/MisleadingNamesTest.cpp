// What a diagram or a block is, told by where the converter read or made it, whatever its name holds: a
// source's or an element's name that spells what the converter names its own parts is converted as any
// other.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifdef KELVANE_EXE

namespace {

// The model job on one source file of the given name.
ModelJob convertSource(const TempDir& dir, const std::string& file, const std::string& source) {
    std::filesystem::create_directories(dir / "src");
    writeFile(dir / ("src/" + file), source);
    return runModelJob(KELVANE_EXE, dir / "src", "m", dir / "out");
}

// Every occurrence of `from` in `text` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The analyser names a source's diagrams after its stem, whatever the stem spells: the diagrams of
// plot.svg_io.c hold ".svg_", as the converter's own systems once did, those of a#b.c a "#" that starts no
// copy number, and those of "shift register.c" begin as the key of a shift node's subsystem. Their
// functions are the model's top-level ones, a call holds its callee's diagram and a quotient of integers is
// rounded, as for any other source.
TEST(MisleadingNames, ASourceNamedLikeTheConvertersOwnSystemsKeepsItsFunctions) {
    const std::string source =
        "int g(int n)\n{\n    return n / 8;\n}\nint f(int n)\n{\n    return g(n) * 2;\n}\n";
    TempDir plain;
    const ModelJob reference = convertSource(plain, "ab.c", source);
    ASSERT_EQ(reference.tolvern.exitCode, 0) << reference.tolvern.out;
    ASSERT_NE(reference.model.find("OutDataTypeStr             \"int32\""), std::string::npos);
    for (const char* file : {"plot.svg_io.c", "a#b.c", "shift register.c"}) {
        TempDir named;
        const ModelJob job = convertSource(named, file, source);
        ASSERT_EQ(job.failure, "") << file;
        ASSERT_EQ(job.tolvern.exitCode, 0) << file << "\n" << job.tolvern.out;
        EXPECT_EQ(warningLines(job.tolvern.err), std::vector<std::string>()) << file;
        EXPECT_EQ(modelProblems(job.model), std::vector<std::string>()) << file;
        EXPECT_EQ(job.model, reference.model) << file;
    }
}

// An element of a string constant is a subsystem named after its text, which C can make spell the name of
// a for iterator subsystem: it is laid out and connected as the element of any other string.
TEST(MisleadingNames, AnElementNamedLikeAForIteratorSubsystemIsLaidOutAsAnother) {
    const std::string source =
        "int letter(int i)\n{\n    int c;\n    c = \"For Iterator\\nSubsystem\"[i + 1];\n    return c;\n}\n";
    TempDir named;
    const ModelJob job = convertSource(named, "s.c", source);
    ASSERT_EQ(job.failure, "");
    ASSERT_EQ(job.tolvern.exitCode, 0) << job.tolvern.out;
    ASSERT_NE(job.model.find("For Iterator\\nSubsystem"), std::string::npos);
    TempDir other;
    const ModelJob reference = convertSource(other, "s.c", replaced(source, "For Iterator", "For Iteratee"));
    ASSERT_EQ(reference.tolvern.exitCode, 0) << reference.tolvern.out;
    EXPECT_EQ(replaced(job.model, "For Iterator", "For Iteratee"), reference.model);
}

} // namespace

#endif
