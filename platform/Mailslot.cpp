/*
 * Carries mailslot messages between processes of one user over Unix datagram sockets. endpointPath
 * turns a mailslot name into a socket path in a private folder; Reader::create and Writer::open
 * both go through it, so the two sides meet only when they resolve the same folder. The reader
 * comes first, because a writer can connect only to a bound socket. It keeps a lock file locked
 * for its lifetime, takes datagrams in batches with fetch and hands them out singly from receive,
 * where those too long or from another user show up as Dropped.
 */
#include "Mailslot.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Mailslot {

namespace {

// Kept in lower case, because startsWithNoCase folds only the text it examines and not this side.
constexpr std::string_view prefix = "\\\\.\\mailslot\\";

void setError(std::string* error, const std::string& text) {
    if (error)
        *error = text;
}

bool isPrivateFolder(const std::string& folder) {
    struct stat info {};
    // lstat makes a symbolic link fail the folder test instead of being followed. Any permission
    // bit for group or others refuses the folder: 0700 passes, while 0750 leaves 050 under the
    // mask.
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 077) == 0;
}

bool startsWithNoCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size())
        return false;
    for (size_t i = 0; i < start.size(); ++i) {
        char a = text[i], b = start[i];
        if (a >= 'A' && a <= 'Z')
            a = char(a - 'A' + 'a');
        if (a != b)
            return false;
    }
    return true;
}

sockaddr_un addressOf(const std::string& endpoint) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies the closing null too, with no length check here: the endpoint must come from
    // endpointPath, which refuses a path that does not fit.
    std::memcpy(address.sun_path, endpoint.c_str(), endpoint.size() + 1);
    return address;
}

// The folder made for this process when the desktop gives none: a fresh one, so that no folder someone
// else made in /tmp beforehand can stand in its way. It goes when the process ends.
std::string madeFolder;
std::string madeFolderError;

void removeMadeFolder() {
    if (DIR* listing = ::opendir(madeFolder.c_str())) {
        while (const dirent* entry = ::readdir(listing)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                ::unlink((madeFolder + "/" + name).c_str());
        }
        ::closedir(listing);
    }
    ::rmdir(madeFolder.c_str());
}

void makeFolder() {
    std::string pattern = "/tmp/vandor-" + std::to_string(::geteuid()) + ".XXXXXX";
    // mkdtemp creates the folder with mode 0700, which isPrivateFolder asks for, and writes the
    // chosen name over the X characters in place.
    if (!::mkdtemp(pattern.data())) {
        madeFolderError = "cannot create a folder in /tmp: " + std::string(std::strerror(errno));
        return;
    }
    madeFolder = pattern;
    std::atexit(removeMadeFolder);
}

} // namespace

// Picks the first absolute path among XDG_RUNTIME_DIR and the variable named by folderVariable,
// and otherwise the folder made for this process. A relative value counts as not given. Whichever
// is picked must pass isPrivateFolder; a folder that fails is an error, with no fall back to the
// next choice.
std::string endpointFolder(std::string* error) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* given = std::getenv(std::string(folderVariable).c_str());
    std::string folder;
    if (runtime && runtime[0] == '/') {
        folder = runtime;
    } else if (given && given[0] == '/') {
        folder = given;
    } else {
        static std::once_flag once;
        // Runs once even when it fails, so later calls report the same stored error rather than
        // trying again.
        std::call_once(once, makeFolder);
        if (madeFolder.empty()) {
            setError(error, madeFolderError);
            return std::string();
        }
        folder = madeFolder;
    }
    if (!isPrivateFolder(folder)) {
        setError(error, folder + " is not a folder that only its owner, this user, can use");
        return std::string();
    }
    return folder;
}

// Gives the "name=folder" setting with which another process resolves the same folder. It is empty
// when XDG_RUNTIME_DIR decides, as endpointFolder would then ignore the setting, and also when
// there is no usable folder.
std::string folderEnvironment() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return std::string();
    const std::string folder = endpointFolder();
    return folder.empty() ? std::string() : std::string(folderVariable) + "=" + folder;
}

std::string endpointPath(std::string_view name, std::string* error) {
    if (!startsWithNoCase(name, prefix) || name.size() == prefix.size()) {
        setError(error, "not a mailslot name: " + std::string(name));
        return std::string();
    }
    std::string folder = endpointFolder(error);
    if (folder.empty())
        return std::string();
    std::string endpoint = folder + "/mailslot.";
    // The rest of the name becomes one flat file name: "Jobs\Run 1" gives "mailslot.jobs.run_1".
    // No slash survives, so the endpoint stays directly in the folder. Different names can map to
    // the same endpoint, as "a b" and "a_b" do.
    for (char c : name.substr(prefix.size())) {
        if (c == '\\')
            endpoint += '.';
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')
            endpoint += c;
        else if (c >= 'A' && c <= 'Z')
            endpoint += char(c - 'A' + 'a'); // mailslot names ignore case
        else
            endpoint += '_';
    }
    // Equality is refused as well, because the closing null needs a byte of its own.
    if (endpoint.size() >= sizeof(sockaddr_un::sun_path)) {
        setError(error, "mailslot path too long: " + endpoint);
        return std::string();
    }
    return endpoint;
}

Reader::Reader(int socket, int lock, std::string endpoint)
    : socket_(socket), lock_(lock), endpoint_(std::move(endpoint)), owner_(::geteuid()),
      buffers_(new char[batch * (maxMessageSize + 1)]) {}

// The order matters: the lock is taken before the old socket file is removed, or a second reader
// would unlink the socket of a living one. Each failure after that closes what was opened so far
// and returns null. Only the refused lock sets heldElsewhere, which lets a caller tell it from
// other errors.
std::unique_ptr<Reader> Reader::create(std::string_view name, std::string* error, bool* heldElsewhere) {
    if (heldElsewhere)
        *heldElsewhere = false;
    std::string endpoint = endpointPath(name, error);
    if (endpoint.empty())
        return nullptr;
    // The lock file says who reads: a socket file left by a reader that died is no obstacle, a living
    // reader is.
    std::string lockPath = endpoint + ".lock";
    int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0) {
        setError(error, "cannot open " + lockPath + ": " + std::strerror(errno));
        return nullptr;
    }
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        setError(error, "the mailslot " + std::string(name) + " has a reader already");
        if (heldElsewhere)
            *heldElsewhere = true;
        ::close(lock);
        return nullptr;
    }
    ::unlink(endpoint.c_str());
    int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        setError(error, std::string("cannot create a socket: ") + std::strerror(errno));
        ::close(lock);
        return nullptr;
    }
    sockaddr_un address = addressOf(endpoint);
    int on = 1;
    int queueBytes = 4 << 20;
    // SO_PASSCRED makes the system attach the sender's credentials to each datagram; without them
    // fetch would mark every message Dropped.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0) {
        setError(error, "cannot create " + endpoint + ": " + std::strerror(errno));
        ::close(fd);
        ::unlink(endpoint.c_str());
        ::close(lock);
        return nullptr;
    }
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &queueBytes, sizeof queueBytes); // a deeper queue, when allowed
    return std::unique_ptr<Reader>(new Reader(fd, lock, std::move(endpoint)));
}

// The socket file goes while the lock is still held. Were the lock released first, a new reader
// could bind its own socket and have it unlinked here.
Reader::~Reader() {
    ::unlink(endpoint_.c_str());
    ::close(socket_);
    ::close(lock_); // releases the reader's lock
}

// Refills the batch without waiting. It overwrites the buffers, so it may run only once receive
// has handed out everything from the batch before. False with `failed` unset means that nothing
// was waiting.
bool Reader::fetch(bool& failed) {
    received_.clear();
    next_ = 0;
    mmsghdr headers[batch];
    iovec data[batch];
    alignas(cmsghdr) char control[batch][CMSG_SPACE(sizeof(ucred))];
    for (unsigned i = 0; i < batch; ++i) {
        // Each slot has one byte more than the longest message, so a message of exactly
        // maxMessageSize arrives whole.
        data[i] = {buffers_.get() + i * (maxMessageSize + 1), maxMessageSize + 1};
        headers[i] = mmsghdr{};
        headers[i].msg_hdr.msg_iov = &data[i];
        headers[i].msg_hdr.msg_iovlen = 1;
        headers[i].msg_hdr.msg_control = control[i];
        headers[i].msg_hdr.msg_controllen = sizeof control[i];
    }
    int count;
    // MSG_TRUNC makes msg_len the real length of a datagram even when the slot was too short,
    // which the size test below relies on.
    while ((count = ::recvmmsg(socket_, headers, batch, MSG_TRUNC | MSG_DONTWAIT, nullptr)) < 0 &&
           errno == EINTR) {
    }
    if (count < 0) {
        failed = errno != EAGAIN && errno != EWOULDBLOCK;
        return false;
    }
    for (int i = 0; i < count; ++i) {
        msghdr& header = headers[i].msg_hdr;
        size_t size = headers[i].msg_len;
        if (size > maxMessageSize || (header.msg_flags & MSG_TRUNC)) {
            received_.push_back({Status::Dropped, 0});
            continue;
        }
        // Starts as false, so a datagram that carries no credentials is dropped like one from
        // another user.
        bool fromUser = false;
        for (cmsghdr* part = CMSG_FIRSTHDR(&header); part; part = CMSG_NXTHDR(&header, part)) {
            if (part->cmsg_level == SOL_SOCKET && part->cmsg_type == SCM_CREDENTIALS) {
                ucred sender;
                std::memcpy(&sender, CMSG_DATA(part), sizeof sender);
                fromUser = sender.uid == owner_;
            }
        }
        // Every datagram adds exactly one entry, dropped ones included, so entry i always
        // describes buffer slot i.
        received_.push_back({fromUser ? Status::Message : Status::Dropped, size});
    }
    return count > 0;
}

// Tries the socket before polling, so waiting datagrams cost no poll call. A negative timeout
// waits without end, as poll defines it. `message` changes only when the result is Message.
Reader::Status Reader::receive(std::string& message, int timeoutMs) {
    // Datagrams are taken from the socket in batches; one call hands out one of them.
    if (next_ >= received_.size()) {
        bool failed = false;
        if (!fetch(failed)) {
            if (failed)
                return Status::Failed;
            pollfd ready{socket_, POLLIN, 0};
            int polled;
            while ((polled = ::poll(&ready, 1, timeoutMs)) < 0 && errno == EINTR) {
            }
            if (polled < 0)
                return Status::Failed;
            // Timeout is also the answer when poll reported the socket ready but the fetch then
            // found nothing to take.
            if (polled == 0 || !fetch(failed))
                return failed ? Status::Failed : Status::Timeout;
        }
    }
    size_t index = next_++;
    const Received& got = received_[index];
    if (got.status == Status::Message)
        message.assign(buffers_.get() + index * (maxMessageSize + 1), got.size);
    return got.status;
}

std::unique_ptr<Writer> Writer::open(std::string_view name) {
    std::string endpoint = endpointPath(name);
    if (endpoint.empty())
        return nullptr;
    int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    sockaddr_un address = addressOf(endpoint);
    // Connecting fails when no socket file is there, and also when a dead reader left one behind,
    // so a writer is made only while a reader's socket is bound.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<Writer>(new Writer(fd));
}

Writer::~Writer() {
    ::close(socket_);
}

// Sends the data as one datagram, which goes whole or not at all. The socket is a blocking one, so
// the call waits while the reader's queue is full. MSG_NOSIGNAL turns a vanished reader into a
// false result instead of a SIGPIPE.
bool Writer::write(const void* data, size_t size) {
    ssize_t sent;
    while ((sent = ::send(socket_, data, size, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
    }
    return sent >= 0 && size_t(sent) == size;
}

} // namespace Mailslot
