// The simulation timing edits that both property dialogs show: interval, unit, start and end time.
#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
struct SimulationSession;

// "%.10g", as the timing edits show numbers; "%f" for generator settings and values.
QString timingText(double value);
QString valueText(double value);
// atof of the edit's text: text that is no number gives 0.
double editNumber(const QLineEdit* edit);

// Selects the first item, then the first one that begins with `text`.
void selectItemBeginningWith(QComboBox* list, const QString& text);

void showTiming(const SimulationSession& app, QLineEdit* interval, QComboBox* unit, QLineEdit* start,
                QLineEdit* end);
void storeTiming(SimulationSession& app, const QLineEdit* interval, const QComboBox* unit, const QLineEdit* start,
                 const QLineEdit* end);
