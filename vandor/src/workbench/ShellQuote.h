// A value written into a shell script: single-quoted, a quote inside written as '\''.
#pragma once

#include <string>
#include <string_view>

std::string shellQuote(std::string_view value);
