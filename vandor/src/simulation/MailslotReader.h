// The run's mailslot reader: one process-wide thread that receives the harness's messages until "end".
//
// The thread touches neither the variable table nor any window: it hands every sample to the UI thread,
// which stores the values, feeds the graphs and reports unknown names there. So a graph or a record that
// goes away during a run is never used by the thread, and a flood of samples costs one hand-over per
// batch, not one per sample.
#pragma once

#include "simulation/MailslotMessage.h"

#include <functional>
#include <string>
#include <vector>

struct SimulationSession;
class UserDialogs;

namespace MailslotReader {

// The harness's mailslot.
inline constexpr const char* mailslotName = "\\\\.\\mailslot\\vandor\\sim";

// Where the UI thread's samples go; the default stores them in the table of the session the reader was
// started for, and in its graphs.
using SampleHandler = std::function<void(const std::vector<Sample>&)>;
void setSampleHandler(SampleHandler handler);

// Creates the mailslot and starts the thread. False (and the reason, for the user) when a reader runs
// already, here or in another window, or the mailslot cannot be created; the thread is then not started.
// The run's boxes go to `dialogs`, which belongs with the session.
bool Start(SimulationSession& session, UserDialogs& dialogs, std::string* error = nullptr);

// A session that goes away: samples still on their way are no longer stored in it, and the run's boxes
// are no longer shown.
void Forget(const SimulationSession& session);

// True from Start until the thread has received "end" (or was stopped).
bool IsRunning();

// Writes "end" into the mailslot as any writer would; when a reader runs, waits up to one second for it
// to finish. Nothing happens when the mailslot cannot be opened. Safe on the UI thread: the reader never
// waits for it (its end box is queued there).
void SendEndMessage();

// Ends the reader as SendEndMessage does, without its completion box: the run ended otherwise (the
// harness failed or was stopped) and whoever ended it says so. The harness's messages sent before are
// still taken.
void EndQuietly();

// Ends a reader for good (program end, tests): "end", then a stop request, then waits for the thread.
void Shutdown();

// Samples handed to the UI thread and not yet taken; for the benchmark and tests.
size_t PendingSamples();

// The default handler: on the UI thread, stores each value in the table, appends it to the variable's
// graph (which is shown or hidden by its flag) and reports a name that is not in the table once per run;
// the names of a burst share one box, and no box opens inside another.
void ApplySamples(SimulationSession& session, UserDialogs& dialogs, const std::vector<Sample>& samples);

} // namespace MailslotReader
