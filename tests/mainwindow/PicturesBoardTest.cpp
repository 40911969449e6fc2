#include "BoardTestWindow.h"

#include "panels/MyTPanel.h"

#include "core/drawing/PixelRatio.h"

#include "viewing/PictureCache.h"

#include "support/PictureFixtures.h"

#include <QApplication>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

// The column's shown pixels of one colour.
int PixelsOfColor(const QImage& shown, QRgb color)
{
    int count = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            count += (shown.pixel(x, y) & RGB_MASK) == (color & RGB_MASK) ? 1 : 0;
    return count;
}

// A plain red picture of 300 x 200 as image tools store it: a 1-bit palette of one colour.
// On the "Pictures" board its thumbnail shows red, at scale 1 and 2, never a black and
// white hatch.
TEST(PicturesBoard, APalettePictureKeepsItsColourInTheThumbnailColumn)
{
    TTempDrive drive;
    drive.WriteFile("photos/red.png", PngOfSamples(300, 200, {1, 3, std::string("\xFF\0\0", 3), ""},
                                                   [](int, int) { return std::vector<uint16_t>{0}; }));
    constexpr int32_t PicturesBoard = 9;
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        SetDrawingPixelRatioOverride(ratio);
        const auto screenRatio = qScopeGuard([] { SetDrawingPixelRatioOverride(0); });
        PictureCache.Shutdown();
        TBoardTestWindow window;
        TMainForm& form = window.Open();
        form.show();
        Boards->ShowBoard(PicturesBoard);
        ASSERT_EQ("Pictures", BoardAt(PicturesBoard).Name);
        TColumn& thumbnails = ColumnAt(form, 1);
        ASSERT_TRUE(thumbnails.ThumbAttr);
        thumbnails.LoadDirectory({.ContainerIndex = -1, .Title = drive.Path("photos/red.png")});
        QApplication::processEvents();
        PictureCache.WaitForRenders();
        QApplication::processEvents();
        const QImage& shown = thumbnails.FileList->BackBuffer();
        EXPECT_GT(PixelsOfColor(shown, qRgb(255, 0, 0)), 1000 * ratio * ratio);
    }
}

} // namespace
