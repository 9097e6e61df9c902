// The result graph of one monitored variable: its values against the sample number while a simulation
// runs. Samples are appended on the UI thread (the mailslot reader posts them there); the series and the
// ranges are also guarded by the graph's own lock, so painting never sees them half-changed.
#pragma once

#include <QDialog>
#include <QPolygon>

#include <QImage>

#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

struct SimulationSession;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;

class CSimGraphDlg : public QDialog {
    Q_OBJECT
public:
    // Created hidden. Its record is looked up in the session's current table when the graph is hidden,
    // never through a table kept here: opening a model replaces the table. Without a session the close
    // button only hides the graph.
    explicit CSimGraphDlg(QWidget* parent, SimulationSession* session = nullptr);
    ~CSimGraphDlg() override;

    // At run start: empties the series and takes the ranges from the timing and the two range edits.
    void Reset(double simStart, double simEnd, double simInterval);
    void AddValue(double value);
    void AddValues(const std::vector<double>& values);

    // Paints the whole graph into a control of the given size.
    void Redraw(QPainter& painter, int width, int height);

    int SampleCount() const;
    // The value range drawn: the typed one, or the one the values received so far need.
    std::pair<double, double> ValueRange() const;
    QLineEdit* minimumEdit() const { return yMinEdit_; }
    QLineEdit* maximumEdit() const { return yMaxEdit_; }
    QPushButton* closeButton() const { return closeButton_; }

    // Layout for a new client size, as the dialog template's resize rules give it.
    void Layout(int cx, int cy);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    SimulationSession* session_; // not owned; null: no table to tell
    void OnCloseButton();
    // With no typed range: takes in the values' range, with room to grow. Called under the lock.
    void widenRange(const std::vector<double>& values);

    QLabel* minLabel_;
    QLineEdit* yMinEdit_;
    QLabel* maxLabel_;
    QLineEdit* yMaxEdit_;
    QWidget* plot_;
    QPushButton* closeButton_;

    mutable std::mutex mutex_; // over everything below
    // In blocks: a growing series is never copied to a larger place while samples arrive, which at a
    // million samples held the user interface for a tenth of a second at a time.
    std::deque<double> series_;
    double xMax_ = 0, xMin_ = 0, yMax_ = 0, yMin_ = 0;
    double newest_ = -1;
    double simStart_ = 0, simInterval_ = 100;
    bool autoRange_ = false;
    double dataLow_ = 1, dataHigh_ = 0; // the finite values received since the reset; none while low > high
    int generation_ = 0;                // counts the resets and the changes of range

    // The data line's pixel columns folded so far.
    struct LineCache {
        int generation = -1;
        int width = 0, height = 0;
        size_t first = 0;
        size_t next = 0; // the next sample to fold in
        QPolygon closed; // points of the finished columns
        int column = INT32_MIN;
        int low = 0, high = 0, lastY = 0;
        void closeColumn();
    };
    LineCache lineCache_;

    // The frame, grid and labels as last painted: they change with the size and the ranges only, and
    // drawing their dotted lines and texts at every repaint held the user interface while samples arrived.
    struct BackgroundCache {
        int generation = -1;
        int width = 0, height = 0;
        qreal pixelRatio = 0;
        QImage image;
    };
    BackgroundCache background_;
    // Paints them; called under the lock.
    void drawBackground(QPainter& painter, int width, int height);
};
