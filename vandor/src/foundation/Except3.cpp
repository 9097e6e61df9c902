/*
 * Ties an error's pending state to the life of its exception copies and turns an Except3_Error
 * that escapes, through a guard or the terminate handler, into the uncaught-error report.
 */
#include "Except3.h"

#include <cstdlib>

Except3_Error::Except3_Error(const Errors_Msg& msg)
    : msg_(msg), handling_(std::make_shared<Handling>(msg.number)) {}

Except3_Error::Handling::~Handling() {
    Errors_endHandled(number);
}

namespace {

std::terminate_handler previousHandler = nullptr;

[[noreturn]] void onTerminate() {
    if (std::exception_ptr escaped = std::current_exception()) {
        try {
            std::rethrow_exception(escaped);
        } catch (const Except3_Error&) {
            Errors_reportUncaught("except3", __LINE__);
        } catch (...) {
        }
    }
    if (previousHandler)
        previousHandler();
    std::abort();
}

} // namespace

void Except3_init() {
    std::terminate_handler previous = std::set_terminate(onTerminate);
    // A second call gets onTerminate back; storing it would make the handler call itself without
    // end.
    if (previous != onTerminate)
        previousHandler = previous;
}

void Except3_guard(const std::function<void()>& entry) {
    try {
        entry();
    } catch (const Except3_Error&) {
        Errors_reportUncaught("except3", __LINE__);
    }
}
