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
