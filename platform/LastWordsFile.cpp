#include "LastWordsFile.h"

#include "TextFile.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int endingSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGHUP, SIGINT, SIGQUIT, SIGTERM};

// The file whose line a stop writes: the one given a line last. Volatile, as signal handlers read it.
LastWordsFile* volatile current = nullptr;
struct sigaction previousActions[NSIG];
bool installed = false;
// Room for the handler when the stack itself has run out.
alignas(16) char signalStack[64 * 1024];

} // namespace

// The signal handler and the exit handler, friends of the file.
struct LastWordsOnSignal {
    static void write() {
        if (LastWordsFile* file = current)
            file->writeKept();
    }

    static void handle(int signal, const siginfo_t* info) {
        const int savedErrno = errno;
        write();
        // The signal goes on as it would have without this handler, to the handler before or to its
        // default action. A fault the processor raised is met again where it happened once this handler
        // returns, with its address, which a handler before (a sanitizer's report) needs; a signal that was
        // sent is sent again.
        ::sigaction(signal, &previousActions[signal], nullptr);
        errno = savedErrno;
        const bool fault = signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL;
        if (!fault || !info || info->si_code <= 0)
            ::raise(signal);
    }

    static void onSignal(int signal, siginfo_t* info, void*) { handle(signal, info); }

    // Puts the handler in place for every ending signal whose handler is another's, keeping that one to
    // pass the signal on to: a module that set its own since the last file was given a line is still
    // heard.
    static void install() {
        if (!installed) {
            installed = true;
            stack_t stack{};
            stack.ss_sp = signalStack;
            stack.ss_size = sizeof signalStack;
            ::sigaltstack(&stack, nullptr);
            std::atexit(write);
        }
        for (int signal : endingSignals) {
            struct sigaction old {};
            ::sigaction(signal, nullptr, &old);
            // A signal the process was started to ignore stays ignored (as nohup expects).
            if ((!(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) ||
                ((old.sa_flags & SA_SIGINFO) && old.sa_sigaction == onSignal))
                continue;
            previousActions[signal] = old;
            struct sigaction action {};
            action.sa_sigaction = onSignal;
            action.sa_flags = SA_ONSTACK | SA_SIGINFO;
            sigemptyset(&action.sa_mask);
            ::sigaction(signal, &action, nullptr);
        }
    }
};

LastWordsFile::LastWordsFile(std::string path, bool noFollow, std::chrono::milliseconds refresh)
    : path_(std::move(path)), noFollow_(noFollow), refresh_(refresh) {}

LastWordsFile::~LastWordsFile() {
    writeNow();
    if (current == this)
        current = nullptr;
    if (fd_ >= 0)
        ::close(fd_);
}

void LastWordsFile::set(std::string_view text) {
    const int next = kept_ == 0 ? 1 : 0;
    // The text about to change is no longer the one in the file, if it was.
    if (written_ == next)
        written_ = -1;
    texts_[next].assign(text);
    kept_ = next;
    if (current != this) {
        LastWordsOnSignal::install();
        current = this;
    }
    const auto now = std::chrono::steady_clock::now();
    if (fd_ < 0 || now - writtenAt_ >= refresh_) {
        writeNow();
        writtenAt_ = now;
    }
}

std::string_view LastWordsFile::standing() const {
    const int kept = kept_;
    return kept < 0 ? std::string_view() : std::string_view(texts_[kept]);
}

bool LastWordsFile::writeNow() {
    writeKept();
    return kept_ < 0 || written_ == kept_;
}

void LastWordsFile::writeKept() {
    const int kept = kept_;
    if (kept < 0 || kept == written_)
        return;
    if (fd_ < 0) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (noFollow_ ? O_NOFOLLOW : 0),
                     0666);
        if (fd_ < 0)
            return;
    }
    const std::string& text = texts_[kept];
    if (!TextFile::writeAllAtStart(fd_, text))
        return;
    // The rest of a longer text before goes. Cut every time: writes are few now, and a signal coming
    // between a write and a record of its length could not trust that record.
    if (::ftruncate(fd_, static_cast<off_t>(text.size())) != 0)
        return;
    written_ = kept;
}

void LastWordsFile::remove() {
    kept_ = -1;
    written_ = -1;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    ::unlink(path_.c_str());
}
