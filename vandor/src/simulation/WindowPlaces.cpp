/*
 * Computes titles, widths and positions from the top-level window that holds the parent widget.
 * The placing functions leave a window without a parent where it is.
 */
#include "simulation/WindowPlaces.h"

#include "mfc/QtText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QString>
#include <QWidget>

#include <algorithm>

namespace {

// The caption's buttons and margins of common window systems.
constexpr int captionExtra = 120;
constexpr int cascadeStep = 30;
constexpr int margin = 10;

} // namespace

QString WindowPlaces_variableTitle(const char* caption, const std::string& name) {
    const QString text = QString::fromUtf8(caption);
    // An empty name gives the bare caption, without the dash.
    return name.empty() ? text : text + QStringLiteral(" - ") + fromAnsi(name);
}

void WindowPlaces_setTitle(QWidget& window, const QString& title) {
    window.setWindowTitle(title);
    // The caption is drawn in the system's font, not in the dialog's own.
    const int wanted = QFontMetrics(QApplication::font()).horizontalAdvance(title) + captionExtra;
    if (window.width() < wanted)
        window.resize(wanted, window.height());
}

void WindowPlaces_placeGraph(QWidget& graph, int graphsBefore) {
    const QWidget* parent = graph.parentWidget();
    if (!parent)
        return;
    const QRect area = parent->window()->geometry();
    // The cascade starts over after eight graphs: 3 earlier graphs shift by 90 pixels, 8 by 0
    // again. A negative count also gives 0.
    const int step = cascadeStep * std::max(0, graphsBefore % 8);
    graph.move(area.right() - graph.width() - margin - step, area.top() + 2 * margin + step);
}

void WindowPlaces_placeRunDialog(QWidget& dialog) {
    const QWidget* parent = dialog.parentWidget();
    if (!parent)
        return;
    const QRect area = parent->window()->geometry();
    // When the dialog is taller than the parent, the parent's top edge wins, so the dialog's upper
    // part stays in view.
    dialog.move(area.left() + margin, std::max(area.top(), area.bottom() - dialog.height() - margin));
}
