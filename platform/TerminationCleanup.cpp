#include "TerminationCleanup.h"

#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace TerminationCleanup {

namespace {

constexpr int SIGNALS[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

// The path is copied into a fixed buffer, because a signal handler may neither allocate nor lock.
char path[PATH_MAX];
volatile std::sig_atomic_t armed = 0;
bool installed = false;

extern "C" void removeAndEnd(int signal) {
    if (armed)
        ::unlink(path);
    // End of the same signal, as the process would have without this handler.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);
}

void install() {
    for (int signal : SIGNALS) {
        struct sigaction old {};
        ::sigaction(signal, nullptr, &old);
        // A signal the process was started to ignore stays ignored (as nohup expects).
        if (old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = removeAndEnd;
        sigemptyset(&action.sa_mask);
        for (int other : SIGNALS)
            sigaddset(&action.sa_mask, other);
        ::sigaction(signal, &action, nullptr);
    }
    installed = true;
}

} // namespace

void removeOnTermination(const std::string& file) {
    armed = 0;
    if (file.empty() || file.size() >= sizeof path)
        return;
    std::memcpy(path, file.c_str(), file.size() + 1);
    if (!installed)
        install();
    armed = 1;
}

void forget() {
    armed = 0;
}

} // namespace TerminationCleanup
