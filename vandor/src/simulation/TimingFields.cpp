/*
 * Moves the timing settings between the session and the edits as text, and formats numbers for
 * display. Storing reads back what showing wrote, so a value keeps at most the ten significant
 * digits of its text.
 */
#include "simulation/TimingFields.h"

#include "simulation/SimulationSession.h"
#include "mfc/QtText.h"

#include <QComboBox>
#include <QLineEdit>

#include <cstdio>
#include <cstdlib>

QString timingText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", value);
    return QString::fromLatin1(text);
}

// The buffer holds any double: the largest has 309 digits before the point, and sign, point and
// six decimals make 317 characters.
QString valueText(double value) {
    char text[400];
    std::snprintf(text, sizeof text, "%f", value);
    return QString::fromLatin1(text);
}

double editNumber(const QLineEdit* edit) {
    return std::atof(toAnsi(edit->text()).c_str());
}

void selectItemBeginningWith(QComboBox* list, const QString& text) {
    // Stays selected when no item matches, for example when the stored unit is not in the list.
    list->setCurrentIndex(0);
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).startsWith(text)) {
            list->setCurrentIndex(i);
            return;
        }
}

void showTiming(const SimulationSession& app, QLineEdit* interval, QComboBox* unit, QLineEdit* start,
                QLineEdit* end) {
    interval->setText(timingText(app.simInterval));
    selectItemBeginningWith(unit, fromAnsi(app.simUnit.str()));
    start->setText(timingText(app.simStart));
    end->setText(timingText(app.simEnd));
}

void storeTiming(SimulationSession& app, const QLineEdit* interval, const QComboBox* unit, const QLineEdit* start,
                 const QLineEdit* end) {
    app.simInterval = editNumber(interval);
    app.simUnit = toAnsi(unit->currentText());
    app.simStart = editNumber(start);
    app.simEnd = editNumber(end);
}
