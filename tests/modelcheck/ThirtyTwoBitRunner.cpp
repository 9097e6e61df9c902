#include "ThirtyTwoBitRunner.h"

#include "TestSupport/Files.h"
#include "TestSupport/RunProgram.h"

namespace {

// qemu-i386 runs the sanitized harness about five times slower than the processor does; a call that ends
// natively well within its time must not be cut short by the emulation, on a machine busy with other checks.
constexpr long EMULATED_SLOWDOWN = 10;

ThirtyTwoBitRunner findRunner(const std::string& scratch) {
    const std::string source = scratch + "/runs-32-bit.c";
    const std::string program = scratch + "/runs-32-bit";
    TestSupport::writeFile(source, "int main(void) { return 0; }\n");
    ThirtyTwoBitRunner runner;
    const TestSupport::RunResult built = TestSupport::runProgram({"gcc", "-m32", "-o", program, source});
    if (built.exitCode != 0) {
        // The harness's own build then says what is missing.
        return runner;
    }
    if (TestSupport::runProgram({program}).exitCode == 0)
        return runner;
    if (TestSupport::runProgram({"qemu-i386", program}).exitCode == 0) {
        runner.prefix = {"qemu-i386"};
        runner.slowdown = EMULATED_SLOWDOWN;
        return runner;
    }
    runner.refusal = "this machine runs no 32-bit program, and qemu-i386 (Debian's qemu-user) is not installed "
                     "to run them";
    return runner;
}

} // namespace

const ThirtyTwoBitRunner& thirtyTwoBitRunner(const std::string& scratch) {
    static const ThirtyTwoBitRunner runner = findRunner(scratch);
    return runner;
}
