#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;
class QWidget;

// The program's own drawings (back buffers, item bitmaps, thumbnails) are made at the
// screen's real resolution: a logical pixel, the unit of every layout, is `ratio` device
// pixels, fractional ratios included. Below 1 they are made at 1 and the screen shrinks
// them, so no drawing has fewer pixels than its layout.

// The ratio a widget's drawings are made at: its screen's device pixel ratio.
qreal GetDrawingPixelRatio(const QWidget& widget);
// The ratio of what a painter draws on: a widget's as above, an image's own; 1 for a
// painter that is not painting.
qreal GetDrawingPixelRatio(const QPainter& painter);
// Every widget's drawings are made at `ratio` in place of its screen's; 0 gives the screens
// back. Tests draw at a ratio that the machine's screen does not have.
void SetDrawingPixelRatioOverride(qreal ratio);

// The device pixels that cover a logical rectangle: each edge rounded, so rectangles that
// meet share their edge and none overlap.
QRect ToDeviceRect(const QRect& logical, qreal ratio);
// The device pixels of a logical size at the ratio: each side times the ratio, rounded.
QSize ToDeviceSize(QSize logical, qreal ratio);
// A blank image of the logical size at the ratio (at least 1): its device size with the
// ratio set, so a painter on it draws in logical pixels.
QImage MakeImageAt(QSize logical, qreal ratio, QImage::Format format);
// Keeps the image where it already has the logical size at the ratio (true), else makes it
// anew, blank, by MakeImageAt (false).
bool FitImageAt(QImage& image, QSize logical, qreal ratio, QImage::Format format);
// The logical size of an image made by MakeImageAt.
QSize GetLogicalSize(const QImage& image);
// Draws a logical rectangle of the image with its top-left corner at the point.
void DrawImagePart(QPainter& painter, QPoint at, const QImage& image, const QRect& part);
