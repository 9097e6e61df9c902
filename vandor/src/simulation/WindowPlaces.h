// The titles and places of the simulation's small windows: each names the variable it belongs to, is wide
// enough to show that title, and the graphs and the run dialog stand where they do not cover each other.
#pragma once

#include <string>

class QString;
class QWidget;

// "caption - name"; `caption` is UTF-8, `name` the variable's name in the GUI's ANSI.
QString WindowPlaces_variableTitle(const char* caption, const std::string& name);

// Sets the title and widens the window (never narrows it) so that the window system shows the whole title
// beside its buttons.
void WindowPlaces_setTitle(QWidget& window, const QString& title);

// A new graph window: at the top right of its parent, each further one a step lower and to the left.
void WindowPlaces_placeGraph(QWidget& graph, int graphsBefore);

// The run dialog: at the bottom left of its parent, away from the graphs.
void WindowPlaces_placeRunDialog(QWidget& dialog);
