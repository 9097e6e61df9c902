// How this machine runs the 32-bit programs the check builds. Some kernels run no 32-bit x86 program at
// all (it is refused as an "Exec format error"); there each one runs under qemu-i386, the user-mode
// emulator, which gives the same results more slowly.
#pragma once

#include <string>
#include <vector>

struct ThirtyTwoBitRunner {
    // Put before the program's path: empty when the kernel runs it itself.
    std::vector<std::string> prefix;
    // How many times longer a call may take than it would run natively.
    long slowdown = 1;
    // Why no 32-bit program can run here; empty when one can.
    std::string refusal;
};

// Found once per process, by building and running a program that does nothing in `scratch`.
const ThirtyTwoBitRunner& thirtyTwoBitRunner(const std::string& scratch);
