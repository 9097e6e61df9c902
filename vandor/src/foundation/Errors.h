// Error reports. Every failure of a module is reported through Errors_printf, which composes one report
// line, keeps it as the last-error record and throws it as an Except3_Error to the innermost catch. An
// error that nothing catches, or a second report while the first is still unwinding, ends the program
// with exit code 14 after the error box and the details dialog.
#pragma once

#include "ErrorCodes.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class Errors_Ui;

// The last-error record (and each copy kept in the history).
struct Errors_Msg {
    bool inUse = false;      // set in a history copy that holds a record
    int number = 0;          // running error number; -1 for the report of an uncaught error
    int code = 0;            // 0 = no error
    std::string text;        // the whole report line: header plus message
    size_t messageStart = 0; // where the caller's message begins in text
    std::string file;
    int line = 0;

    std::string_view message() const { return std::string_view(text).substr(messageStart); }
};

// Reports an error: `file` and `line` name the reporting place, `code` and `id` the error, `format` and
// the rest a printf-style message. Never returns: it throws the record as an Except3_Error.
[[noreturn]] void Errors_printf(const char* file, int line, int code, const char* id, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

// Reports the C runtime's current errno as Errors_Err_Errno.
[[noreturn]] void Errors_errno();

// The message Errors_errno gives for an errno value.
std::string Errors_errnoText(int errorNumber);

// A copy of the last-error record.
Errors_Msg Errors_getMsg();

// Empties the record, ends the pending state of this thread and closes one collection section.
void Errors_clear();

// The end-of-run report; only the first call does anything.
void Errors_finish();

// Errors_finish, then ends the process with exit code 14.
[[noreturn]] void Errors_exit();

// Start-up settings.
void Errors_setAppName(const std::string& name);
void Errors_setVersion(const std::string& version);
void Errors_enableHistory(bool enabled);
// The user interface for boxes and the details dialog; null restores the standard-error one. Not owned.
void Errors_setUi(Errors_Ui* ui);

// The history records in use, oldest first (at most five).
std::vector<Errors_Msg> Errors_getHistory();

// Called when the last copy of a thrown error is destroyed, that is, when a catch handled it.
void Errors_endHandled(int number);

// The report of an error that no try block catches (code 5283), then Errors_exit.
[[noreturn]] void Errors_reportUncaught(const char* file, int line);

// Puts the module back into its start-up state (a fresh run; used by tests).
void Errors_reset();
