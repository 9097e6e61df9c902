// The canvas view's two short animations: the hop of fresh copies, which shows where a drag copy landed,
// and the accelerating replay of a drag move. Both are paced by the clock, not by the speed of painting:
// a slow frame is caught up by the next one, so they take the same time on any machine.
#include "app/CCanvasView.h"

#include "editor/CadPrim.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QThread>

#include <algorithm>

namespace {

// Runs `steps` frames, frame i due at i * period milliseconds; `frame(first, last)` applies the frames
// from first to last at once (more than one after a slow frame) and paints.
template <class Frame> void paced(int steps, int periodMs, Frame frame) {
    QElapsedTimer clock;
    clock.start();
    int next = 0;
    while (next < steps) {
        const int due = int(std::min<qint64>(steps - 1, clock.elapsed() / periodMs));
        const int last = std::max(next, due);
        frame(next, last);
        next = last + 1;
        if (next < steps) {
            const qint64 wait = qint64(next) * periodMs - clock.elapsed();
            if (wait > 0)
                QThread::msleep(static_cast<unsigned long>(wait));
        }
    }
}

} // namespace

void CCanvasView::HopMoveSet() {
    // Nine frames of offsets -4 .. 4: up by ten units and back down to where the copies were placed.
    constexpr int frames = 9;
    paced(frames, 50, [this](int first, int last) {
        int dy = 0;
        for (int i = first; i <= last; ++i)
            dy += i - frames / 2;
        for (CadPrim* member : moveSet)
            member->Move(0, dy);
        viewport()->repaint();
    });
}

void CCanvasView::OnDragMove() {
    // Replays a left drag from the press point to the release point, slow at first and faster towards
    // the end: move i of 30 covers i * (i + 1) / 2 of 465 parts of the way.
    const QPoint start(lastX * zoom_ / 100 - horizontalScrollBar()->value(),
                       lastY * zoom_ / 100 - verticalScrollBar()->value());
    const QPoint end((lastX + handleOffsetX) * zoom_ / 100 - horizontalScrollBar()->value(),
                     (lastY + handleOffsetY) * zoom_ / 100 - verticalScrollBar()->value());
    OnLButtonDown(0, start);
    constexpr int moves = 30;
    paced(moves, 12, [&](int, int last) {
        const int i = last + 1;
        OnMouseMove(0, start + (end - start) * (i * (i + 1) / 2) / 465);
        viewport()->repaint();
    });
    OnLButtonUp(0, end);
}
