// Checks of the diagrams another program reads: well-formed XML, and links that name existing files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Nothing when the text is one well-formed XML document (declaration, comments and a doctype before
// one root element; balanced tags; quoted, unique attributes; only the predefined and numeric entities;
// no raw '<' or '&' in text); else what is wrong and where.
std::optional<std::string> xmlProblem(std::string_view text);

// The values of every xlink:href attribute, in document order.
std::vector<std::string> xlinkTargets(std::string_view text);
