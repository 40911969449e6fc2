#include "core/drawing/TranslucentPaint.h"

#include "core/drawing/PixelRatio.h"

#include "support/Pixels.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr TColor Black = 0;
constexpr TColor Red = 0x0000FF;

QImage BlackCanvas()
{
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

TEST(TranslucentPaint, AlphaFromTranslucency)
{
    struct Row
    {
        int Translucency;
        int Alpha;
    };
    for (const Row& row : {Row{0, 255}, Row{100, 0}, Row{-20, 255}, Row{150, 0}, Row{50, 128}, Row{1, 252}, Row{99, 3}})
        EXPECT_EQ(row.Alpha, GetAlphaFromTranslucency(row.Translucency)) << row.Translucency;
}

TEST(TranslucentPaint, RectanglesFillTheirPixelsAtTheirOpacity)
{
    struct Row
    {
        int Translucency;
        int Red;
    };
    for (const Row& row : {Row{0, 255}, Row{-5, 255}, Row{60, 102}, Row{100, 0}, Row{120, 0}}) {
        QImage image = BlackCanvas();
        QPainter canvas(&image);
        PaintTranslucentRect(canvas, 5, 6, 10, 4, Red, row.Translucency);
        canvas.end();
        EXPECT_EQ(row.Red, qRed(image.pixel(5, 6))) << row.Translucency;
        EXPECT_EQ(row.Red, qRed(image.pixel(14, 9))) << row.Translucency;
        EXPECT_EQ(Black, PixelAt(image, 15, 9));
        EXPECT_EQ(Black, PixelAt(image, 14, 10));
    }
}

TEST(TranslucentPaint, FramesCoverBothEdgesAndBlendEachCornerOnce)
{
    QImage image = BlackCanvas();
    QPainter canvas(&image);
    PaintTranslucentFrame(canvas, 5, 5, 10, 6, Red, 50);
    canvas.end();
    const int half = qRed(image.pixel(10, 5));
    EXPECT_EQ(128, half);
    for (const QPoint corner : {QPoint(5, 5), QPoint(15, 5), QPoint(5, 11), QPoint(15, 11)})
        EXPECT_EQ(half, qRed(image.pixel(corner))) << corner.x() << ", " << corner.y();
    EXPECT_EQ(half, qRed(image.pixel(15, 8)));
    EXPECT_EQ(Black, PixelAt(image, 10, 8));
    EXPECT_EQ(Black, PixelAt(image, 16, 8));
}

// On an image of two device pixels a logical pixel, a one-pixel edge is two device pixels
// thick, each blended once, and the frame keeps its logical place.
TEST(TranslucentPaint, AtTwoDevicePixelsALogicalPixelIsBlendedWholeAndOnce)
{
    QImage image = MakeImageAt(QSize(30, 30), 2, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter canvas(&image);
    PaintTranslucentFrame(canvas, 5, 5, 10, 6, Red, 50);
    canvas.end();
    for (const QPoint edge : {QPoint(10, 10), QPoint(11, 11), QPoint(20, 10), QPoint(20, 11), QPoint(31, 23),
                              QPoint(30, 16), QPoint(10, 16), QPoint(11, 16), QPoint(20, 22), QPoint(20, 23)})
        EXPECT_EQ(128, qRed(image.pixel(edge))) << edge.x() << ", " << edge.y();
    for (const QPoint outside :
         {QPoint(20, 9), QPoint(20, 12), QPoint(9, 16), QPoint(12, 16), QPoint(32, 16), QPoint(20, 24), QPoint(29, 16)})
        EXPECT_EQ(Black, PixelAt(image, outside.x(), outside.y())) << outside.x() << ", " << outside.y();
}

// At 1, 1.5 and 2 the frame covers exactly the device pixels of its logical ring (one or
// two device pixels a side at 1.5), each blended once, and nothing else.
TEST(TranslucentPaint, AtEveryRatioTheRingKeepsItsLogicalPixels)
{
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        QImage image = MakeImageAt(QSize(30, 30), ratio, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter canvas(&image);
        PaintTranslucentFrame(canvas, 5, 5, 10, 6, Red, 50);
        canvas.end();
        const QRect ring = ToDeviceRect(QRect(5, 5, 11, 7), ratio);
        const QRect inside = ToDeviceRect(QRect(6, 6, 9, 5), ratio);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(ring.contains(x, y) && !inside.contains(x, y) ? 128 : 0, qRed(image.pixel(x, y)))
                    << ratio << ": " << x << ", " << y;
    }
}

TEST(TranslucentPaint, RoundFramesCutTheirCornersAndBlendInward)
{
    constexpr TColor Brisk = 0x00FF00;
    constexpr TColor Margin = 0xFF0000;
    constexpr TColor Back = 0xFFFFFF;
    QImage image = BlackCanvas();
    QPainter canvas(&image);
    FrameRoundRect(canvas, 2, 2, 28, 22, Brisk, Margin, Back, 50, 0, true, true);
    canvas.end();
    EXPECT_EQ(Black, PixelAt(image, 2, 2)) << "the corner is cut";
    EXPECT_EQ(Brisk, PixelAt(image, 6, 2)) << "hot: opaque";
    EXPECT_EQ(Brisk, PixelAt(image, 3, 5)) << "the diagonal";
    EXPECT_EQ(Brisk, PixelAt(image, 27, 12));
    EXPECT_EQ(Brisk, PixelAt(image, 12, 21));
    EXPECT_EQ(Black, PixelAt(image, 28, 12));
    EXPECT_EQ(0xFF4040, PixelAt(image, 12, 3)) << "three parts margin, one part back";
    EXPECT_EQ(0xFFBFBF, PixelAt(image, 12, 5));
    EXPECT_EQ(Black, PixelAt(image, 12, 6)) << "the inside is left alone";

    QImage resting = BlackCanvas();
    QPainter restingCanvas(&resting);
    FrameRoundRect(restingCanvas, 2, 2, 28, 22, Brisk, Margin, Back, 50, 0, false, true);
    restingCanvas.end();
    EXPECT_EQ(128, qGreen(resting.pixel(12, 2)));
}

} // namespace
