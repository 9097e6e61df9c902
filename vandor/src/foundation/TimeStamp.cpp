/*
 * Converts between calendar fields, time values and text, working in local time through the C
 * library. Text read from a stamp or a build date becomes six numbers, which pass through
 * Time_make into a time value, and Time_format turns a value back into text. Locale and time zone
 * are process-wide state, so both of those functions run Time_init before touching the C library.
 */
#include "TimeStamp.h"

#include "StrX.h"

#include <clocale>
#include <cstdio>
#include <mutex>

namespace {

constexpr const char* monthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

void Time_init() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The order matters: LC_ALL also sets the numeric category, so "C" has to be put back
        // after it, or decimal points would follow the user's locale.
        std::setlocale(LC_ALL, "");
        std::setlocale(LC_NUMERIC, "C");
        tzset();
    });
}

int Time_make(std::time_t* out, int year, int month, int day, int hour, int minute, int second) {
    Time_init();
    std::tm fields{};
    // tm_year counts from 1900 and tm_mon from 0: March 2024 is stored as 124 and 2. Out-of-range
    // fields are carried over by mktime, so month 13 of 2023 becomes January 2024.
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    fields.tm_isdst = -1;
    std::time_t value = std::mktime(&fields);
    if (value == static_cast<std::time_t>(-1))
        return 1;
    *out = value;
    return 0;
}

std::string Time_format(std::time_t time, std::string_view format) {
    Time_init();
    std::tm fields{};
    localtime_r(&time, &fields);
    std::string pattern;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == 'n') {
                pattern += monthNames[fields.tm_mon];
                ++i;
                continue;
            }
            // "%%" stays as it is, so that "%%n" still means a percent sign and an n.
            pattern += format.substr(i, 2);
            ++i;
            continue;
        }
        pattern += format[i];
    }
    // strftime returns 0 for an empty pattern, which the loop below would take for a buffer that
    // is too small.
    if (pattern.empty())
        return std::string();
    std::string out(64 + pattern.size() * 4, '\0');
    for (;;) {
        size_t length = std::strftime(out.data(), out.size(), pattern.c_str(), &fields);
        // A length of 0 can mean too little room or a result that really is empty, so the size
        // limit ends the loop. A 17-character pattern starts with 132 bytes and gives up at 4224.
        if (length > 0 || out.size() > 4096) {
            out.resize(length);
            return out;
        }
        out.resize(out.size() * 2);
    }
}

std::string Time_toText(std::time_t time) {
    return Time_format(time, "%Y/%m/%d-%H:%M:%S");
}

int Time_fromText(std::time_t* out, std::string_view text) {
    int values[6] = {};
    size_t pos = 0;
    for (int i = 0; i < 6; ++i) {
        if (pos >= text.size())
            return 2;
        pos += StrX_scanSignedInt(text.substr(pos), values[i]);
        // The separator is skipped whatever character it is; the sixth number needs none behind
        // it.
        if (i < 5) {
            if (pos >= text.size())
                return 2;
            ++pos;
        }
    }
    return Time_make(out, values[0], values[1], values[2], values[3], values[4], values[5]);
}

std::string Time_fromBuildDate(std::string_view dateText, std::string_view timeText,
                               std::string_view format) {
    char monthName[16] = {};
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    std::string date(dateText), time(timeText);
    // The width 15 leaves room for the terminating zero in the 16-byte array. Fields that cannot
    // be read keep their zeros.
    std::sscanf(date.c_str(), "%15s %d %d", monthName, &day, &year);
    std::sscanf(time.c_str(), "%d:%d:%d", &hour, &minute, &second);
    int month = 13;
    for (int i = 0; i < 12; ++i) {
        if (std::string_view(monthName) == monthNames[i]) {
            month = i + 1;
            break;
        }
    }
    std::time_t value = 0;
    if (Time_make(&value, year, month, day, hour, minute, second) != 0)
        return std::string();
    return Time_format(value, format);
}
