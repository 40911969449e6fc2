#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;

// Qt resamples a picture in the format it holds: smoothed, a 1-bit palette comes back in
// black and white and an 8-bit palette dithered into its own colours, and a painter
// samples a palette or 16-bit picture more coarsely than a 32-bit one. So every picture
// the program draws at another size is made 32-bit first.

// The picture itself where it holds 32-bit pixels, else converted to them: premultiplied
// where it has alpha (also a palette with a transparent entry), opaque RGB where not.
QImage InTrueColor(const QImage& picture);
// The picture resampled to `pixels`, its aspect not kept, in 32-bit colour; the picture
// itself where it has that size already.
QImage ScaledInTrueColor(const QImage& picture, QSize pixels, Qt::TransformationMode mode);
// Draws the source part of the image onto the painter's target rectangle, resampled in
// 32-bit colour where the sizes differ (the painter's smoothing hint chooses how).
void DrawImageScaled(QPainter& painter, const QRectF& target, const QImage& image, const QRect& source);
