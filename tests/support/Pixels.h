#pragma once

#include "core/drawing/Color.h"

#include <QImage>
#include <QPoint>
#include <QRect>

// A painted pixel as a TColor (red in the low byte), to compare with the colours a skin sets.
inline TColor PixelAt(const QImage& image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16);
}

inline TColor PixelAt(const QImage& image, QPoint point)
{
    return PixelAt(image, point.x(), point.y());
}

// Whether every aligned block of 2 x 2 device pixels inside the device rectangle has one
// colour: the look of a drawing made at one device pixel a logical pixel and enlarged.
inline bool IsMadeOfTwoByTwoBlocks(const QImage& image, QRect device)
{
    for (int y = device.top() & ~1; y + 1 <= device.bottom(); y += 2)
        for (int x = device.left() & ~1; x + 1 <= device.right(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                image.pixel(x + 1, y + 1) != corner)
                return false;
        }
    return true;
}
