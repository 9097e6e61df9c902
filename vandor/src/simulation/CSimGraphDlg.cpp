/*
 * Collects the samples of one variable and paints them as a yellow line over a dotted grid. A run
 * starts with Reset, which empties the series and fixes the axes. AddValues then appends samples,
 * and the plot control's paint event calls Redraw to draw what has arrived. The series, ranges and
 * both caches are shared under mutex_, and a change of generation_ makes Redraw rebuild the
 * caches. Closing the window only hides it and clears its shown flag in the variable table.
 */
#include "simulation/CSimGraphDlg.h"

#include "mfc/QtText.h"
#include "simulation/DialogUnits.h"
#include "simulation/GraphScale.h"
#include "simulation/KeyFilter.h"
#include "simulation/SimVarList.h"
#include "simulation/SimulationSession.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The plot control: paints through its dialog.
class PlotArea : public QWidget {
public:
    // The dialog is the Qt parent, so it deletes the control and graph_ stays valid for the
    // control's life.
    PlotArea(CSimGraphDlg* graph) : QWidget(graph), graph_(graph) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        graph_->Redraw(painter, width(), height());
    }

private:
    CSimGraphDlg* graph_;
};

const QColor yellow(255, 255, 0);

} // namespace

CSimGraphDlg::CSimGraphDlg(QWidget* parent, SimulationSession* session) : QDialog(parent), session_(session) {
    setWindowTitle(fromAnsi("シミュレーション結果グラフ"));
    setFont(QFont("MS PGothic", 9));
    minLabel_ = new QLabel(fromAnsi("最小値："), this);
    minLabel_->setGeometry(dialogRect(180, 45, 25, 8));
    yMinEdit_ = new QLineEdit(this);
    yMinEdit_->setGeometry(dialogRect(180, 55, 50, 14));
    maxLabel_ = new QLabel(fromAnsi("最大値："), this);
    maxLabel_->setGeometry(dialogRect(180, 75, 25, 8));
    yMaxEdit_ = new QLineEdit(this);
    yMaxEdit_->setGeometry(dialogRect(180, 85, 50, 14));
    plot_ = new PlotArea(this);
    plot_->setGeometry(dialogRect(5, 5, 165, 140));
    closeButton_ = new QPushButton(fromAnsi("閉じる"), this);
    closeButton_->setGeometry(dialogRect(180, 5, 50, 14));
    // Keeps Enter in a range edit from pressing the button and hiding the graph.
    closeButton_->setAutoDefault(false);
    connect(closeButton_, &QPushButton::clicked, this, [this] { OnCloseButton(); });
    resize(dialogRect(0, 0, 240, 155).size());
    hide();
}

CSimGraphDlg::~CSimGraphDlg() = default;

void CSimGraphDlg::Reset(double simStart, double simEnd, double simInterval) {
    // The edits are read before the lock is taken, which then covers only the shared state. Empty
    // text gives 0 from atof.
    const double yMax = std::atof(toAnsi(yMaxEdit_->text()).c_str());
    const double yMin = std::atof(toAnsi(yMinEdit_->text()).c_str());
    {
        std::lock_guard lock(mutex_);
        // With -1 for an empty series, adding the number of samples always gives the last one's
        // index: three samples make it 2.
        newest_ = -1;
        series_.clear();
        ++generation_;
        // The horizontal axis counts samples, not time: an end of 1000 with an interval of 100
        // gives 10.
        xMax_ = simEnd / simInterval;
        xMin_ = simStart / simInterval;
        // Without a typed range (both edits empty, or no range at all) the graph takes the range of the
        // values as they come, instead of drawing nothing.
        autoRange_ = !(yMax > yMin);
        yMax_ = autoRange_ ? 0 : yMax;
        yMin_ = autoRange_ ? 0 : yMin;
        dataLow_ = 1; // none yet
        dataHigh_ = 0;
        simStart_ = simStart;
        simInterval_ = simInterval;
    }
    plot_->update();
}

void CSimGraphDlg::AddValue(double value) {
    AddValues({value});
}

void CSimGraphDlg::AddValues(const std::vector<double>& values) {
    {
        std::lock_guard lock(mutex_);
        series_.insert(series_.end(), values.begin(), values.end());
        newest_ += double(values.size());
        if (autoRange_)
            widenRange(values);
    }
    plot_->update(); // repaints soon; many samples in a row share one repaint
}

// Grows the data range by the new values and moves the drawn range only when one falls outside it.
// After a reset, a first value of 10 gives a pad of 1 and the range 9 to 11. A following 12 lies
// outside, so the span of 2 gives a pad of 0.5 and the range 9.5 to 12.5.
void CSimGraphDlg::widenRange(const std::vector<double>& values) {
    bool outside = false;
    for (double value : values) {
        // One infinity or NaN would spoil the lowest and highest value for the rest of the run.
        if (!std::isfinite(value))
            continue;
        // Low above high means that no finite value has come yet, so the first one sets both ends.
        if (!(dataHigh_ >= dataLow_))
            dataLow_ = dataHigh_ = value;
        dataLow_ = std::min(dataLow_, value);
        dataHigh_ = std::max(dataHigh_, value);
        outside = outside || !(value >= yMin_ && value <= yMax_);
    }
    if (!outside)
        return;
    // A quarter of room on each side, so that a growing series does not rescale at every sample.
    const double span = dataHigh_ - dataLow_;
    // Equal values have no span to take a quarter of, so the pad comes from their size: a steady
    // 100 gets 10 and a steady 2 gets the least pad, 1.
    const double pad = span > 0 ? span / 4 : std::max(1.0, std::fabs(dataHigh_) / 10);
    yMin_ = dataLow_ - pad;
    yMax_ = dataHigh_ + pad;
    ++generation_; // the folded line was drawn for the old range
}

std::pair<double, double> CSimGraphDlg::ValueRange() const {
    std::lock_guard lock(mutex_);
    return {yMin_, yMax_};
}

int CSimGraphDlg::SampleCount() const {
    std::lock_guard lock(mutex_);
    return int(series_.size());
}

// Holds the lock for the whole paint, so samples wait until it ends. An empty series gets only the
// black field and its frame, without touching the caches.
void CSimGraphDlg::Redraw(QPainter& painter, int width, int height) {
    std::lock_guard lock(mutex_);
    if (series_.empty()) {
        painter.fillRect(0, 0, width, height, Qt::black);
        painter.setPen(QPen(yellow, 1));
        painter.drawRect(0, 0, width - 1, height - 1);
        return;
    }
    const qreal pixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    BackgroundCache& background = background_;
    if (background.generation != generation_ || background.width != width || background.height != height ||
        background.pixelRatio != pixelRatio) {
        // The image is made in device pixels to stay sharp on scaled screens: a 400 by 300 control
        // at ratio 2 needs 800 by 600.
        background.image = QImage(QSize(width, height) * pixelRatio, QImage::Format_ARGB32_Premultiplied);
        background.image.setDevicePixelRatio(pixelRatio);
        if (QPaintDevice* device = painter.device()) {
            // Labels in points come out as large as on the control itself.
            background.image.setDotsPerMeterX(qRound(device->logicalDpiX() / 0.0254));
            background.image.setDotsPerMeterY(qRound(device->logicalDpiY() / 0.0254));
        }
        QPainter backgroundPainter(&background.image);
        drawBackground(backgroundPainter, width, height);
        background.generation = generation_;
        background.width = width;
        background.height = height;
        background.pixelRatio = pixelRatio;
    }
    painter.drawImage(QPoint(0, 0), background.image);

    // The data line, from the first visible sample to the newest one not beyond xMax.
    if (!(xMax_ > xMin_) || !(yMax_ != yMin_) || !std::isfinite(xMax_) || !std::isfinite(yMax_ - yMin_))
        return;
    // A negative start is raised to 0 before the conversion to size_t, which cannot hold it.
    const double firstValue = std::max(0.0, xMin_);
    const double lastValue = std::min(newest_, xMax_);
    // Nothing is visible yet, for example when newest_ is 4 and xMin_ is 5.
    if (!(firstValue <= lastValue))
        return;
    const size_t first = size_t(firstValue);
    const size_t last = std::min(size_t(lastValue), series_.size() - 1);
    // Samples that share a pixel column are drawn as that column's lowest and highest value, which looks
    // the same as every sample. The columns are kept between repaints and only new samples are folded
    // in, so a repaint costs the width of the graph, not the length of the series.
    LineCache& cache = lineCache_;
    if (cache.generation != generation_ || cache.width != width || cache.height != height ||
        cache.first != first || cache.next > last + 1) {
        cache = LineCache();
        cache.generation = generation_;
        cache.width = width;
        cache.height = height;
        cache.first = first;
        cache.next = first;
    }
    for (size_t i = cache.next; i <= last; ++i) {
        // The result is used without a test, so this relies on the range checks above having
        // passed.
        int x = *GraphScale::toPixelX(double(i), xMin_, xMax_, width);
        auto y = GraphScale::toPixelY(series_[i], yMin_, yMax_, height);
        // A value without a pixel position is drawn at row 0, the top.
        int py = y ? *y : 0;
        if (x != cache.column) {
            cache.closeColumn();
            cache.column = x;
            cache.low = cache.high = cache.lastY = py;
        } else {
            cache.low = std::min(cache.low, py);
            cache.high = std::max(cache.high, py);
            cache.lastY = py;
        }
    }
    cache.next = last + 1;
    // The last column may still receive samples, so it is closed on a copy. Closing it in the
    // cache itself would split later samples of that column into a second one.
    QPolygon line = cache.closed;
    LineCache open = cache;
    open.closed.clear();
    open.closeColumn();
    line << open.closed;
    painter.setPen(QPen(yellow, 1));
    painter.drawPolyline(line);
}

void CSimGraphDlg::drawBackground(QPainter& painter, int width, int height) {
    painter.fillRect(0, 0, width, height, Qt::black);
    painter.setPen(QPen(yellow, 1));
    painter.drawRect(0, 0, width - 1, height - 1);

    QFont font("MS Mincho");
    font.setPointSizeF(6);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    QPen grid(Qt::white, 1, Qt::DotLine);

    // Vertical axis.
    const int x0 = width * 2 / 20, x1 = width * 18 / 20;
    // Without a step the axis gets no lines or labels, and the other axis is still drawn.
    if (auto step = GraphScale::axisStep(GraphScale::verticalMagnitude(yMin_, yMax_))) {
        for (double v : GraphScale::ticks(yMin_, yMax_, *step).values) {
            auto y = GraphScale::toPixelY(v, yMin_, yMax_, height);
            if (!y)
                break;
            painter.setPen(grid);
            painter.drawLine(x0, *y, x1, *y);
            painter.setPen(Qt::white);
            painter.drawText(QRect(QPoint(0, *y - 8), QPoint(x0 - 2, *y + 8)),
                             Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(GraphScale::label(v)));
        }
    }
    // Horizontal axis, labelled with each tick's time.
    if (auto step = GraphScale::axisStep(GraphScale::horizontalMagnitude(xMin_, xMax_))) {
        GraphScale::Ticks ticks = GraphScale::ticks(xMin_, xMax_, *step);
        for (size_t k = 0; k < ticks.values.size(); ++k) {
            auto x = GraphScale::toPixelX(ticks.values[k], xMin_, xMax_, width);
            if (!x)
                break;
            painter.setPen(grid);
            painter.drawLine(*x, height * 2 / 20, *x, height * 18 / 20);
            painter.setPen(Qt::white);
            // The line stands at a sample number, but its label is a time. With a step of 2, an
            // interval of 100 and a start of 0, the tick with k = 3 reads 600.
            painter.drawText(
                QRect(QPoint(*x - 32, height * 18 / 20 + 2), QPoint(*x + 32, height)), Qt::AlignCenter,
                QString::fromStdString(GraphScale::label(double(k) * simInterval_ * ticks.step + simStart_)));
        }
    }
}

// Turns the open column into one to three points, ending at its last sample so that the line to
// the next column starts there. Rows 30, 10, 20 in column 40 give (40,10), (40,30) and (40,20).
// INT32_MIN marks that no column is open.
void CSimGraphDlg::LineCache::closeColumn() {
    if (column == INT32_MIN)
        return;
    closed << QPoint(column, low);
    if (high != low)
        closed << QPoint(column, high);
    if (lastY != high)
        closed << QPoint(column, lastY);
    column = INT32_MIN;
}

// Keeps fixed pixel margins and gives all growth to the plot: at a width of 400 it is 275 wide,
// and the controls keep their distance from the right edge. Each resize event replaces the
// positions set in the constructor.
void CSimGraphDlg::Layout(int cx, int cy) {
    plot_->setGeometry(8, 8, cx - 125, cy - 24);
    closeButton_->move(cx - closeButton_->width() - 14, 8);
    minLabel_->move(cx - minLabel_->width() - 58, 68);
    yMinEdit_->move(cx - yMinEdit_->width() - 15, 83);
    maxLabel_->move(cx - maxLabel_->width() - 58, 113);
    yMaxEdit_->move(cx - yMaxEdit_->width() - 15, 128);
    update();
}

void CSimGraphDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Layout(width(), height());
}

void CSimGraphDlg::keyPressEvent(QKeyEvent* event) {
    if (!swallowCloseKeys(event))
        QDialog::keyPressEvent(event);
}

void CSimGraphDlg::closeEvent(QCloseEvent* event) {
    // The close box hides the graph like its close button; the window stays for its variable.
    event->ignore();
    OnCloseButton();
}

// Looks for this graph in the table the session holds now and clears the shown flag of each row
// that has it. Without a session or table it just hides.
void CSimGraphDlg::OnCloseButton() {
    if (session_ && session_->simVars)
        for (int i = 0; i < session_->simVars->Count(); ++i)
            if (session_->simVars->GetGraph(i) == this)
                session_->simVars->SetGraphShown(i, false);
    hide();
}
