#include "core/drawing/PixelRatio.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const qreal Ratios[] = {1, 1.25, 1.5, 1.75, 2, 2.5, 3};

TEST(PixelRatio, LogicalRectanglesThatMeetShareTheirDeviceEdges)
{
    const int widths[] = {1, 2, 3, 1, 5, 1, 1, 7};
    for (const qreal ratio : Ratios) {
        int left = 3;
        int deviceEnd = static_cast<int>(std::lround(left * ratio));
        for (const int width : widths) {
            const QRect device = ToDeviceRect(QRect(left, 4, width, 1), ratio);
            EXPECT_EQ(deviceEnd, device.left()) << ratio << " at " << left;
            EXPECT_GE(device.width(), 1) << ratio << " at " << left;
            deviceEnd = device.left() + device.width();
            left += width;
        }
        EXPECT_EQ(std::lround(left * ratio), deviceEnd) << ratio;
    }
    EXPECT_EQ(QRect(6, 8, 20, 2), ToDeviceRect(QRect(3, 4, 10, 1), 2));
    EXPECT_EQ(QRect(5, 6, 15, 2), ToDeviceRect(QRect(3, 4, 10, 1), 1.5));
}

TEST(PixelRatio, AnImageMadeAtARatioGivesItsLogicalSizeBack)
{
    const QSize sizes[] = {{1, 1}, {2, 3}, {7, 99}, {100, 101}, {257, 13}};
    for (const qreal ratio : Ratios)
        for (const QSize size : sizes) {
            const QImage image = MakeImageAt(size, ratio, QImage::Format_RGB32);
            EXPECT_EQ(ratio, image.devicePixelRatio());
            EXPECT_EQ(ToDeviceSize(size, ratio), image.size()) << ratio;
            EXPECT_EQ(size, GetLogicalSize(image)) << ratio << ": " << size.width() << " x " << size.height();
        }
    EXPECT_EQ(QSize(40, 60), MakeImageAt(QSize(20, 30), 2, QImage::Format_RGB32).size());
    EXPECT_TRUE(MakeImageAt(QSize(0, 30), 2, QImage::Format_RGB32).isNull());
    const QImage belowOne = MakeImageAt(QSize(20, 30), 0.5, QImage::Format_RGB32);
    EXPECT_EQ(QSize(20, 30), belowOne.size()) << "never fewer pixels than the layout";
    EXPECT_EQ(1, belowOne.devicePixelRatio());
}

// A frame made elsewhere (a video frame, a plug-in's drawing) has device sides that no
// logical size gives at a fractional ratio: its logical size is the largest whose device size
// it covers, so it is drawn from its own pixels and never stretched.
TEST(PixelRatio, AnImageMadeElsewhereGetsTheLogicalSizeItCovers)
{
    for (const qreal ratio : Ratios)
        for (int device = 1; device <= 40; ++device) {
            QImage image(device, 7, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            const int logical = GetLogicalSize(image).width();
            if (device >= ToDeviceSize(QSize(1, 1), ratio).width()) {
                EXPECT_LE(ToDeviceSize(QSize(logical, 1), ratio).width(), device) << ratio << ": " << device;
            }
            EXPECT_GT(ToDeviceSize(QSize(logical + 1, 1), ratio).width(), device) << ratio << ": " << device;
            EXPECT_GE(logical, 1) << ratio << ": " << device;
        }
    QImage frame(4, 4, QImage::Format_RGB32);
    frame.setDevicePixelRatio(1.5);
    EXPECT_EQ(QSize(2, 2), GetLogicalSize(frame)) << "drawn at 3 device pixels, not 3 logical ones (5)";
}

// At 1.5 a logical point may fall inside a device pixel: the part lands on the device pixels
// that ToDeviceRect gives for its place, each from its own pixel of the image, whatever
// the translation of the painter.
TEST(PixelRatio, AtAFractionalRatioAPartIsDrawnPixelForPixel)
{
    // 7 logical pixels are 11 device pixels (10.5 rounded) here, 10 or 11 where drawn.
    QImage source = MakeImageAt(QSize(7, 7), 1.5, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(x * 20, y * 20, 99));
    for (const QPoint at : {QPoint(3, 3), QPoint(4, 1), QPoint(1, 2), QPoint(2, 4)}) {
        QImage target = MakeImageAt(QSize(20, 20), 1.5, QImage::Format_RGB32);
        target.fill(Qt::white);
        QPainter painter(&target);
        painter.translate(1, 0);
        DrawImagePart(painter, at - QPoint(1, 0), source, QRect(QPoint(0, 0), GetLogicalSize(source)));
        painter.end();
        const QRect onto = ToDeviceRect(QRect(at, QSize(7, 7)), 1.5);
        for (int y = 0; y < onto.height(); ++y)
            for (int x = 0; x < onto.width(); ++x)
                ASSERT_EQ(source.pixel(x, y), target.pixel(onto.left() + x, onto.top() + y))
                    << at.x() << ", " << at.y() << ": " << x << ", " << y;
        EXPECT_EQ(qRgb(255, 255, 255), target.pixel(onto.left() - 1, onto.top()));
        EXPECT_EQ(qRgb(255, 255, 255), target.pixel(onto.right() + 1, onto.bottom() + 1));
    }
}

class DrawingRatio : public testing::Test
{
protected:
    void TearDown() override { SetDrawingPixelRatioOverride(0); }
};

TEST_F(DrawingRatio, AWidgetDrawsAtItsScreensRatioOrAtTheOneSetForAll)
{
    QWidget widget;
    EXPECT_EQ(std::max(widget.devicePixelRatioF(), qreal(1)), GetDrawingPixelRatio(widget));
    SetDrawingPixelRatioOverride(2);
    EXPECT_EQ(2, GetDrawingPixelRatio(widget));
    SetDrawingPixelRatioOverride(0.5);
    EXPECT_EQ(1, GetDrawingPixelRatio(widget));
    SetDrawingPixelRatioOverride(0);
    EXPECT_EQ(std::max(widget.devicePixelRatioF(), qreal(1)), GetDrawingPixelRatio(widget));
}

TEST_F(DrawingRatio, APainterDrawsAtTheRatioOfItsImage)
{
    SetDrawingPixelRatioOverride(3);
    QImage image = MakeImageAt(QSize(10, 10), 1.5, QImage::Format_RGB32);
    QPainter painter(&image);
    EXPECT_EQ(1.5, GetDrawingPixelRatio(painter)) << "an image keeps its own ratio";
    painter.end();
    EXPECT_EQ(1, GetDrawingPixelRatio(painter)) << "a painter that is not painting";
}

TEST(PixelRatio, APartOfAnImageIsDrawnByItsLogicalRectangle)
{
    QImage source = MakeImageAt(QSize(10, 10), 2, QImage::Format_RGB32);
    source.fill(Qt::black);
    source.setPixel(8, 6, qRgb(255, 0, 0));
    QImage target = MakeImageAt(QSize(20, 20), 2, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    DrawImagePart(painter, QPoint(5, 5), source, QRect(4, 3, 2, 2));
    painter.end();
    EXPECT_EQ(qRgb(255, 255, 255), target.pixel(9, 10));
    EXPECT_EQ(qRgb(255, 0, 0), target.pixel(10, 10)) << "device (8, 6) of the source";
    EXPECT_EQ(qRgb(0, 0, 0), target.pixel(13, 13));
    EXPECT_EQ(qRgb(255, 255, 255), target.pixel(14, 14));
}

} // namespace
