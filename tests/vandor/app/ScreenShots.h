// Screenshots of a window together with the popups and dialogs it opened. Offscreen there is no window
// manager, so each top-level window is drawn where it stands with a plain caption that shows its title.
#pragma once

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <string>
#include <vector>

namespace ScreenShots {

inline constexpr int captionHeight = 20;

// A window as the screen would show it: a caption with its title above its content (popups have none).
inline QImage framed(QWidget& window) {
    QImage content = window.grab().toImage();
    const bool captioned = window.windowType() != Qt::Popup && !window.windowTitle().isEmpty();
    if (!captioned)
        return content;
    QImage image(content.width(), content.height() + captionHeight, QImage::Format_ARGB32);
    image.fill(QColor(40, 60, 110));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawText(QRect(6, 0, content.width() - 12, captionHeight), Qt::AlignVCenter | Qt::AlignLeft,
                     window.windowTitle());
    painter.drawImage(0, captionHeight, content);
    return image;
}

// The main window with the other windows over it, each at its screen position; the picture grows to hold
// windows that reach past the main window.
inline QImage composed(QWidget& main, const std::vector<QWidget*>& over) {
    const QPoint origin = main.geometry().topLeft() - QPoint(0, captionHeight);
    QRect bounds(QPoint(0, 0), main.size() + QSize(0, captionHeight));
    std::vector<std::pair<QPoint, QImage>> pictures;
    for (QWidget* window : over) {
        QImage picture = framed(*window);
        const bool captioned = picture.height() > window->height();
        QPoint at = window->geometry().topLeft() - origin - QPoint(0, captioned ? captionHeight : 0);
        bounds = bounds.united(QRect(at, picture.size()));
        pictures.emplace_back(at, picture);
    }
    QImage image(bounds.size(), QImage::Format_ARGB32);
    image.fill(QColor(90, 90, 90));
    QPainter painter(&image);
    painter.drawImage(-bounds.topLeft(), framed(main));
    for (const auto& [at, picture] : pictures)
        painter.drawImage(at - bounds.topLeft(), picture);
    return image;
}

inline void save(const QImage& image, const std::string& name) {
    QDir().mkpath(GUI_SHOT_DIR);
    image.save(QDir(GUI_SHOT_DIR).filePath(QString::fromStdString(name)));
}

} // namespace ScreenShots
