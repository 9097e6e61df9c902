// The C function a diagram draws, from the diagram's name: the analyser names a function's diagram
// "<source stem>_<function>.svg" and the body diagrams of its statements "<source stem>_<function>_<line>
// [_<n>...].svg", so warnings can name the function the user wrote.
#pragma once

#include <string>

// `sourceFile` is the C file the diagram's node ids name ("pump.c", or a path); without it, only the
// numbered parts are taken off.
std::string functionOfDiagram(const std::string& diagram, const std::string& sourceFile);

// The C function whose own diagram (no body's) is `diagram`, for a caller that knows it is one: a name
// such as step_2 is the function's whole name, which functionOfDiagram would take for a body of step.
std::string functionOfOwnDiagram(const std::string& diagram, const std::string& sourceFile);
