// Try blocks are C++ try/catch over Except3_Error, the exception every error report throws.
//
//   try {
//       protected part
//   } catch (const Except3_Error& e) {
//       catch part: compare e.code(); `throw;` passes the error on to the enclosing block
//   }
//
// A catch part that ends without throwing has handled the error: the last-error record is emptied when
// the exception object goes away. Clean-up belongs in destructors. Every thread entry and the event loop
// run inside Except3_guard, so that an error nothing catches ends the program with its report.
#pragma once

#include "Errors.h"

#include <exception>
#include <functional>
#include <memory>

class Except3_Error : public std::exception {
public:
    explicit Except3_Error(const Errors_Msg& msg);

    const Errors_Msg& msg() const { return msg_; }
    int code() const { return msg_.code; }
    const char* what() const noexcept override { return msg_.text.c_str(); }

private:
    // Shared by every copy of the exception; its end marks the error as handled.
    struct Handling {
        explicit Handling(int number) : number(number) {}
        Handling(const Handling&) = delete;
        Handling& operator=(const Handling&) = delete;
        ~Handling();
        int number;
    };

    Errors_Msg msg_;
    std::shared_ptr<Handling> handling_;
};

// Makes an error that escapes everything (also from a thread started without a guard, or through a
// noexcept function) end the program with the uncaught-error report and exit code 14.
void Except3_init();

// Runs a thread entry or an event-loop step; an error it lets through ends the program with the
// uncaught-error report.
void Except3_guard(const std::function<void()>& entry);
