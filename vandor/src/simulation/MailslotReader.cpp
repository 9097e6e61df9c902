#include "simulation/MailslotReader.h"

#include "Mailslot.h"
#include "mfc/UserDialogs.h"
#include "simulation/CSimGraphDlg.h"
#include "simulation/SimVarList.h"
#include "simulation/SimulationSession.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

namespace MailslotReader {

namespace {

struct State {
    std::mutex mutex; // over everything below but the atomics
    std::thread thread;
    std::condition_variable finished;
    std::atomic<bool> running{false};
    std::atomic<bool> stop{false};
    std::atomic<bool> quiet{false}; // the run ended otherwise: no completion box
    std::deque<Sample> pending; // samples for the UI thread, oldest first
    bool flushPosted = false;
    SampleHandler handler;
    SimulationSession* session = nullptr; // the run's table; not owned, null once it went away
    UserDialogs* dialogs = nullptr;       // of the run's owner; not owned, null once the session went away
    std::set<std::string> reportedNames;     // unknown names already reported in this run
    std::vector<std::string> unknownWaiting; // reported names not shown yet, in order of arrival
};

constexpr size_t flushShare = 20000;

State& state() {
    static State* instance = new State; // outlives every static destructor that might still post
    return *instance;
}

UserDialogs* runDialogs() {
    std::lock_guard lock(state().mutex);
    return state().dialogs;
}

// The thread never waits for the UI thread: the UI thread may be joining it at that moment (Stop, End,
// the next Run). Its box is queued, and shown once the UI thread is free, by the dialogs of the run's
// owner if it is still there.
void showOnUiThreadLater(std::string text, std::string title) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        if (UserDialogs* dialogs = runDialogs())
            dialogs->message(text, title);
        return;
    }
    QMetaObject::invokeMethod(
        application,
        [text = std::move(text), title = std::move(title)] {
            if (UserDialogs* dialogs = runDialogs())
                dialogs->message(text, title);
        },
        Qt::QueuedConnection);
}

// Names a box lists at most; the rest are counted.
constexpr size_t namesPerReport = 10;

std::string unknownNamesText(const std::vector<std::string>& names) {
    std::string text = "変数がありません: ";
    for (size_t i = 0; i < names.size() && i < namesPerReport; ++i)
        text += (i ? ", " : "") + names[i];
    if (names.size() > namesPerReport)
        text += " ほか " + std::to_string(names.size() - namesPerReport) + " 個";
    return text;
}

// On the UI thread. A box's event loop runs further flushes, which may meet further unknown names: they
// join the waiting list and are shown by the loop of the box already open, never by a box inside it.
void reportUnknownNames(UserDialogs& dialogs) {
    static bool reporting = false;
    if (reporting)
        return;
    reporting = true;
    for (;;) {
        std::vector<std::string> names;
        {
            std::lock_guard lock(state().mutex);
            names.swap(state().unknownWaiting);
        }
        if (names.empty())
            break;
        dialogs.message(unknownNamesText(names), "メールスロット");
    }
    reporting = false;
}

// Runs on the UI thread: takes the pending samples, a bounded share at a time.
void flushPending() {
    State& s = state();
    std::vector<Sample> samples;
    SampleHandler handler;
    SimulationSession* session = nullptr;
    UserDialogs* dialogs = nullptr;
    bool more = false;
    {
        std::lock_guard lock(s.mutex);
        // A bounded share per turn, so that painting and input get their turn during a flood.
        const size_t share = std::min(s.pending.size(), flushShare);
        samples.assign(std::make_move_iterator(s.pending.begin()),
                       std::make_move_iterator(s.pending.begin() + ptrdiff_t(share)));
        s.pending.erase(s.pending.begin(), s.pending.begin() + ptrdiff_t(share));
        more = !s.pending.empty();
        s.flushPosted = more;
        handler = s.handler;
        session = s.session;
        dialogs = s.dialogs;
    }
    if (more)
        QMetaObject::invokeMethod(QCoreApplication::instance(), &flushPending, Qt::QueuedConnection);
    if (samples.empty())
        return;
    if (handler)
        handler(samples);
    else if (session && dialogs)
        ApplySamples(*session, *dialogs, samples);
}

void handOver(std::vector<Sample>&& samples) {
    State& s = state();
    bool post = false;
    {
        std::lock_guard lock(s.mutex);
        s.pending.insert(s.pending.end(), std::make_move_iterator(samples.begin()),
                         std::make_move_iterator(samples.end()));
        if (!s.flushPosted)
            post = s.flushPosted = true;
    }
    if (QCoreApplication* application = QCoreApplication::instance(); post && application)
        QMetaObject::invokeMethod(application, &flushPending, Qt::QueuedConnection);
}

void readLoop(std::unique_ptr<Mailslot::Reader> reader) {
    State& s = state();
    std::string message;
    // Samples of the messages that are already waiting go over together; the batch leaves as soon as no
    // further message waits, so nothing is held back.
    std::vector<Sample> batch;
    while (!s.stop) {
        Mailslot::Reader::Status status = reader->receive(message, batch.empty() ? 100 : 0);
        if (status == Mailslot::Reader::Status::Failed)
            break;
        if (status == Mailslot::Reader::Status::Timeout && !batch.empty())
            handOver(std::exchange(batch, {}));
        if (status != Mailslot::Reader::Status::Message)
            continue; // nothing yet, or a message that was dropped
        if (IsEndMessage(message))
            break;
        for (Sample& sample : SplitMessage(MessageText(message)))
            batch.push_back(std::move(sample));
        if (batch.size() >= 4096)
            handOver(std::exchange(batch, {}));
    }
    if (!batch.empty())
        handOver(std::move(batch));
    reader.reset(); // the mailslot goes before the reader counts as ended
    {
        std::lock_guard lock(s.mutex);
        s.running = false;
    }
    s.finished.notify_all();
    if (!s.stop && !s.quiet)
        showOnUiThreadLater("シミュレーションを完了しました", "シミュレーション完了");
}

void joinFinished(State& s, std::unique_lock<std::mutex>& lock) {
    if (!s.running && s.thread.joinable()) {
        std::thread done = std::move(s.thread);
        lock.unlock();
        done.join();
        lock.lock();
    }
}

// Ends the reader when the program quits, so that no thread is left reading while the program ends.
void shutdownAtQuit() {
    static bool connected = false;
    QCoreApplication* application = QCoreApplication::instance();
    if (connected || !application)
        return;
    connected = true;
    QObject::connect(application, &QCoreApplication::aboutToQuit, application, &Shutdown);
}

} // namespace

void setSampleHandler(SampleHandler handler) {
    std::lock_guard lock(state().mutex);
    state().handler = std::move(handler);
}

bool Start(SimulationSession& session, UserDialogs& dialogs, std::string* error) {
    State& s = state();
    std::unique_lock lock(s.mutex);
    joinFinished(s, lock);
    if (s.running) {
        if (error)
            *error = "a reader runs already";
        return false;
    }
    // The mailslot exists before the harness can start, so its first message cannot be lost.
    bool heldElsewhere = false;
    std::unique_ptr<Mailslot::Reader> reader = Mailslot::Reader::create(mailslotName, error, &heldElsewhere);
    if (!reader) {
        // One mailslot serves all of the user's windows: another Vandor's simulation is receiving.
        if (heldElsewhere && error)
            *error = "シミュレーションの値を受け取る口(メールスロット)を、別の Vandor のシミュレーションが使っています。"
                     "そちらのシミュレーションが終わるか、停止または終了されてから、もう一度実行してください";
        return false;
    }
    s.stop = false;
    s.quiet = false;
    s.running = true;
    s.reportedNames.clear();
    s.session = &session;
    s.dialogs = &dialogs;
    s.thread = std::thread(readLoop, std::move(reader));
    shutdownAtQuit();
    return true;
}

bool IsRunning() {
    return state().running;
}

void SendEndMessage() {
    auto writer = Mailslot::Writer::open(mailslotName);
    if (!writer)
        return;
    writer->write("end", 4);
    writer.reset();
    State& s = state();
    std::unique_lock lock(s.mutex);
    s.finished.wait_for(lock, std::chrono::milliseconds(1000), [&s] { return !s.running; });
    joinFinished(s, lock);
}

void EndQuietly() {
    state().quiet = true;
    SendEndMessage();
}

void Shutdown() {
    State& s = state();
    s.stop = true;
    SendEndMessage();
    std::unique_lock lock(s.mutex);
    s.finished.wait_for(lock, std::chrono::seconds(5), [&s] { return !s.running; });
    joinFinished(s, lock);
    if (s.thread.joinable())
        s.thread.detach(); // a receive that does not return: the thread ends on its own later
    s.pending.clear();
}

size_t PendingSamples() {
    std::lock_guard lock(state().mutex);
    return state().pending.size();
}

void Forget(const SimulationSession& session) {
    std::lock_guard lock(state().mutex);
    if (state().session == &session) {
        state().session = nullptr;
        state().dialogs = nullptr;
    }
}

void ApplySamples(SimulationSession& session, UserDialogs& dialogs, const std::vector<Sample>& samples) {
    if (!session.simVars)
        return;
    SimVarList& vars = *session.simVars;
    // Samples of one graph are appended together, then the graph repaints once.
    std::unordered_map<CSimGraphDlg*, std::vector<double>> perGraph;
    std::vector<std::pair<CSimGraphDlg*, bool>> order;
    bool unknown = false;
    for (const Sample& sample : samples) {
        int index = vars.FindByName(sample.name);
        if (index < 0) {
            std::lock_guard lock(state().mutex);
            if (state().reportedNames.insert(sample.name).second) {
                state().unknownWaiting.push_back(sample.name);
                unknown = true;
            }
            continue;
        }
        vars.SetValue(index, sample.value);
        SimVar* var = vars.Get(index);
        if (var->isMonitor && var->graphWanted && var->graph) {
            auto [entry, added] = perGraph.try_emplace(var->graph);
            if (added)
                order.emplace_back(var->graph, var->graphShown);
            entry->second.push_back(sample.value);
        }
    }
    for (auto& [graph, shown] : order) {
        graph->AddValues(perGraph[graph]);
        graph->setVisible(shown);
    }
    if (unknown)
        reportUnknownNames(dialogs);
}

} // namespace MailslotReader
