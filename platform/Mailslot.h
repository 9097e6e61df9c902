// Mailslots: one reader receives whole messages that any number of writers send, message boundaries kept.
//
// A mailslot is a Unix datagram socket. Its endpoint lives in a private per-user folder (mode 0700), so no
// other user can write to it: $XDG_RUNTIME_DIR, else the folder that $VANDOR_MAILSLOT_FOLDER names (the
// programs a reader starts get it), else a fresh folder /tmp/vandor-<uid>.XXXXXX that the process makes
// for itself and removes when it ends. A fixed name in /tmp would let another user make the folder first.
// The reader also checks the sender of every datagram and drops those of other users. The name
// \\.\mailslot\vandor\sim has the endpoint <folder>/mailslot.vandor.sim. The simulation harness's C stand-in
// (vandor/res/harness) computes the same path and must be kept in step with this file.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Mailslot {

// The variable that hands the folder made in /tmp on to the programs that write to the reader.
inline constexpr std::string_view folderVariable = "VANDOR_MAILSLOT_FOLDER";

// The private folder of the endpoints, created when it is the /tmp one. Empty, with the reason in
// `error`, when there is none the user alone can write to.
std::string endpointFolder(std::string* error = nullptr);

// "VANDOR_MAILSLOT_FOLDER=<folder>" for the environment of a program that is to write to this process's
// mailslots, when the folder is not $XDG_RUNTIME_DIR (which the program inherits); else empty.
std::string folderEnvironment();

// The endpoint of a mailslot name (\\.\mailslot\ followed by the parts, separated by backslashes; the
// prefix is compared case-insensitively). Empty when the name is no mailslot name or the path too long.
std::string endpointPath(std::string_view name, std::string* error = nullptr);

class Reader {
public:
    // The largest message the reader takes; a longer one is dropped whole.
    static constexpr size_t maxMessageSize = 4096;

    // Creates the mailslot. Fails (none, the reason in `error`) when another reader holds it, when the
    // name is no mailslot name or when there is no private folder. `heldElsewhere`, when given, tells
    // whether it failed because another reader, of this process or another, holds the mailslot.
    static std::unique_ptr<Reader> create(std::string_view name, std::string* error = nullptr,
                                          bool* heldElsewhere = nullptr);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    enum class Status {
        Message, // `message` holds the bytes received, a terminating NUL included when it was sent
        Timeout, // nothing arrived in time
        Dropped, // a message was too long or came from another user; nothing is kept of it
        Failed,  // the socket failed
    };
    // Waits at most `timeoutMs` milliseconds (-1: without limit) for the next message.
    Status receive(std::string& message, int timeoutMs);

private:
    Reader(int socket, int lock, std::string endpoint);
    // Takes up to `batch` waiting datagrams in one call; false when none waits or the socket failed.
    bool fetch(bool& failed);

    struct Received {
        Status status;
        size_t size;
    };
    static constexpr unsigned batch = 64;

    int socket_;
    int lock_;
    std::string endpoint_;
    unsigned owner_;                  // the user whose messages are taken: this process's, asked once
    std::unique_ptr<char[]> buffers_; // batch buffers of maxMessageSize + 1 bytes
    std::vector<Received> received_;  // fetched and not yet handed out, from `next_` on
    size_t next_ = 0;
};

class Writer {
public:
    // Opens the mailslot for writing; none when no reader holds it.
    static std::unique_ptr<Writer> open(std::string_view name);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Sends one message; false when it cannot be delivered (the reader is gone). Waits while the
    // reader's queue is full.
    bool write(const void* data, size_t size);
    bool write(std::string_view text) { return write(text.data(), text.size()); }

private:
    explicit Writer(int socket) : socket_(socket) {}
    int socket_;
};

} // namespace Mailslot
