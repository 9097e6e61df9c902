// Diagram groups of the control statements, laid out as the analyser draws them, for the builders' tests.
#pragma once

#include <string>
#include <vector>

// One branch of an if / else-if / else chain: keyword "If", "Else If" or "Else", the condition in the
// pieces the analyser draws (none for "Else") and the body diagram.
struct IfBranch {
    std::string keyword;
    std::vector<std::string> pieces;
    std::string body;
};
std::string ifGroup(const std::string& id, int x, int y, const std::vector<IfBranch>& branches);

// One case body of a switch: its labels ("case 1", "default") and the body diagram.
struct SwitchBody {
    std::vector<std::string> labels;
    std::string body;
};
std::string switchGroup(const std::string& id, int x, int y, const std::string& expression,
                        const std::vector<SwitchBody>& bodies);

std::string questionGroup(const std::string& id, int x, int y, const std::string& condition,
                          const std::string& whenTrue, const std::string& otherwise);

// `keyword` "While" or "Do While"; the caption follows from it.
std::string whileGroup(const std::string& id, int x, int y, const std::string& keyword,
                       const std::string& condition, const std::string& body);

// An empty part is not drawn, as the analyser leaves it out.
std::string forGroup(const std::string& id, int x, int y, const std::string& initialisation,
                     const std::string& condition, const std::string& step, const std::string& body);
