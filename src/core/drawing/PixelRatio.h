#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QTransform>

class QColor;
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
// The logical size of an image at its ratio, by ToDeviceSize's own rounding: the size an
// image made by MakeImageAt was made at; for any other image (a video frame, a plug-in's
// drawing) the largest logical size whose device size the image covers, so it is drawn at
// its own pixels, a part of a logical pixel at its right or bottom edge left out (at least
// 1 logical pixel a side that has any).
QSize GetLogicalSize(const QImage& image);
// Draws a logical rectangle of the image with its top-left corner at the point. Where the
// painter draws at the image's ratio, each device pixel of the target (its edges rounded as
// ToDeviceRect rounds them) takes one pixel of the image, from the part's first on, so a
// fractional ratio neither stretches nor drops a row inside the part; else the part is
// scaled to the target.
void DrawImagePart(QPainter& painter, QPoint at, const QImage& image, const QRect& part);
// Draws the picture scaled onto the device pixels that cover the logical rectangle, whole
// pixels at a fractional ratio too (a logical rectangle may end inside a device pixel).
void DrawImageOnto(QPainter& painter, const QRect& logical, const QImage& picture);

// Draws on the device pixels of what a painter draws on while it lives, for shapes finer
// than a logical pixel and copies that must not be resampled. Positions are the painter's
// logical coordinates turned into device pixels; the painter needs no more than a
// translation and a scale.
class TDevicePixels
{
public:
    explicit TDevicePixels(QPainter& painter);
    ~TDevicePixels();
    TDevicePixels(const TDevicePixels&) = delete;
    TDevicePixels& operator=(const TDevicePixels&) = delete;

    // Device pixels to a logical pixel.
    qreal Ratio() const { return ToDevice.m11(); }
    // The device edge at a logical coordinate, rounded as ToDeviceRect rounds.
    int EdgeX(int x) const;
    int EdgeY(int y) const;
    // The device pixels that cover a logical rectangle, by its rounded edges.
    QRect Rect(const QRect& logical) const;
    // The device pixel that holds the middle of a logical pixel.
    int PixelX(int x) const;
    int PixelY(int y) const;
    // Fills device pixels: the corners given are both filled.
    void Fill(QPoint from, QPoint to, const QColor& color);
    // Draws the source pixels of the image onto the target device pixels, one to one where
    // both have one size; what the image does not hold is left out.
    void DrawImage(const QRect& target, const QImage& image, const QRect& source);

private:
    QPainter& Painter;
    QTransform ToDevice;
};
