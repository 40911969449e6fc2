#include "viewing/BackPicture.h"

#include "core/drawing/PixelRatio.h"
#include "core/errors/Error.h"

#include "support/PictureFixtures.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr TColor FillingBlue = 0xFF0000; // blue in the Windows layout

// The settings of one background, with a plain fitted picture as the default.
struct TBackSettings
{
    int32_t BoxWidth = 50;
    int32_t BoxHeight = 25;
    TColor Filling = FillingBlue;
    bool Stretch = false;
    bool Enlarge = false;
    int32_t Minimum = 0;
    double Tolerance = 0;
    int32_t Fade = 0;
    int32_t RedGreen = 0;
    int32_t GreenBlue = 0;
    int32_t BlueRed = 0;
    int32_t Gamma = 100;
    qreal Ratio = 1;
};

class BackPicture : public testing::Test
{
protected:
    TTempDrive Drive{'T'};

    static std::unique_ptr<QImage> Build(const std::string& fileName, const TBackSettings& s)
    {
        std::unique_ptr<QImage> bitmap;
        LoadTilePictureToBitmap(fileName, bitmap, s.BoxWidth, s.BoxHeight, s.Filling, s.Stretch, s.Enlarge, s.Minimum,
                                s.Tolerance, s.Fade, s.RedGreen, s.GreenBlue, s.BlueRed, s.Gamma, s.Ratio);
        return bitmap;
    }

    // Red on the left half, white on the right half.
    std::string SaveRedWhite(const std::string& name, int width, int height)
    {
        QImage picture = SolidPicture(width, height, Qt::white);
        QPainter(&picture).fillRect(0, 0, width / 2, height, Qt::red);
        return SavePicture(Drive, name, picture);
    }
};

TEST_F(BackPicture, AFittedPictureIsTiledOverTheBox)
{
    const std::string file = SaveRedWhite("split.png", 20, 10);
    const std::unique_ptr<QImage> bitmap = Build(file, {});
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(fsPerfect, FunStatContext.Status);
    EXPECT_EQ(QSize(50, 25), bitmap->size());
    const QRgb red = qRgb(255, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_EQ(red, bitmap->pixel(0, 0));
    EXPECT_EQ(white, bitmap->pixel(15, 5));
    EXPECT_EQ(red, bitmap->pixel(20, 0));
    EXPECT_EQ(white, bitmap->pixel(35, 9));
    EXPECT_EQ(red, bitmap->pixel(45, 22));
    EXPECT_EQ(white, bitmap->pixel(12, 24));
}

// At scale 2 a reduced picture keeps twice the detail, and its tiles their logical places.
TEST_F(BackPicture, AtScale2ThePictureHasEveryDevicePixelAndItsTilesTheirPlaces)
{
    QImage stripes(200, 100, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); x += 2)
        QPainter(&stripes).fillRect(x, 0, 2, stripes.height(), x % 4 == 0 ? Qt::red : Qt::white);
    TBackSettings settings;
    settings.BoxWidth = 120;
    settings.Ratio = 2;
    const std::unique_ptr<QImage> bitmap = Build(SavePicture(Drive, "stripes.png", stripes), settings);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(QSize(240, 50), bitmap->size());
    EXPECT_EQ(2, bitmap->devicePixelRatio());
    const QRgb red = qRgb(255, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    for (const int tile : {0, 100, 200})
        for (const int x : {0, 1, 2, 3, 38}) {
            EXPECT_EQ(x % 2 == 0 ? red : white, bitmap->pixel(tile + x, 10)) << tile << " + " << x;
            EXPECT_EQ(x % 2 == 0 ? red : white, bitmap->pixel(tile + x, 49)) << tile << " + " << x;
        }
}

// At 1.5 a block of 41 x 20 logical pixels has 62 x 30 device pixels (61.5 rounded): a
// picture of that many one-pixel stripes lands on them one to one, and each tile at its
// logical place starts with the block's first column.
TEST_F(BackPicture, AtScale15ThePictureAndItsTilesKeepEveryDevicePixel)
{
    QImage stripes(62, 30, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        QPainter(&stripes).fillRect(x, 0, 1, stripes.height(), x % 2 == 0 ? Qt::red : Qt::white);
    TBackSettings settings;
    settings.BoxWidth = 123;
    settings.BoxHeight = 20;
    settings.Ratio = 1.5;
    const std::unique_ptr<QImage> bitmap = Build(SavePicture(Drive, "stripes.png", stripes), settings);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(QSize(185, 30), bitmap->size());
    const QRgb red = qRgb(255, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    for (const int tile : {0, 1, 2}) {
        const QRect place = ToDeviceRect(QRect(41 * tile, 0, 41, 20), 1.5);
        for (int x = 0; x < place.width(); ++x)
            for (const int y : {0, 29})
                ASSERT_EQ(x % 2 == 0 ? red : white, bitmap->pixel(place.left() + x, y)) << tile << " + " << x;
    }
}

TEST_F(BackPicture, StretchingNeedsProportionsWithinTheTolerance)
{
    // Green on the top rows: tiling repeats them at the bottom, stretching does not.
    QImage picture = SolidPicture(32, 24, Qt::red);
    QPainter(&picture).fillRect(0, 0, 32, 4, Qt::green);
    const std::string file = SavePicture(Drive, "stripe.png", picture);
    struct Row
    {
        double Tolerance;
        bool Enlarge;
        int32_t Minimum;
        QRgb BottomLeft; // pixel (0, 31)
        QRgb Lower;      // pixel (35, 25): below the first block when it is 24 high
    };
    const QRgb red = qRgb(255, 0, 0);
    const QRgb green = qRgb(0, 255, 0);
    const Row rows[] = {
        {1.0, true, 0, green, red},     // ratios 1.333 and 1.25: fitted to 40 x 30, tiled
        {1.0, false, 0, red, green},    // kept at 32 x 24, tiled
        {1.1, true, 0, red, red},       // stretched to 40 x 32
        {-0.01, false, 0, red, red},    // any proportions stretch
        {-0.01, false, 25, red, green}, // smaller than the minimum: never stretched
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.Tolerance) + (row.Enlarge ? " enlarge" : "") + " min " +
                     std::to_string(row.Minimum));
        TBackSettings settings;
        settings.BoxWidth = 40;
        settings.BoxHeight = 32;
        settings.Stretch = true;
        settings.Tolerance = row.Tolerance;
        settings.Enlarge = row.Enlarge;
        settings.Minimum = row.Minimum;
        const std::unique_ptr<QImage> bitmap = Build(file, settings);
        ASSERT_TRUE(bitmap);
        EXPECT_TRUE(IsNearColor(bitmap->pixel(0, 31), QColor(row.BottomLeft)));
        EXPECT_TRUE(IsNearColor(bitmap->pixel(35, 25), QColor(row.Lower)));
    }
}

TEST_F(BackPicture, FadeRotationAndGammaRecolourThePicture)
{
    struct Row
    {
        const char* Case;
        QColor Picture;
        int32_t Fade, RedGreen, GreenBlue, BlueRed, Gamma;
        QColor Expected;
    };
    const Row rows[] = {
        {"plain", Qt::red, 0, 0, 0, 0, 100, Qt::red},
        {"fade 70 leaves 30 % of the picture", Qt::red, 70, 0, 0, 0, 100, QColor(77, 0, 179)},
        {"fade 100 leaves the filling", Qt::red, 100, 0, 0, 0, 100, QColor(0, 0, 255)},
        {"fade above 100 is ignored", Qt::red, 101, 0, 0, 0, 100, Qt::red},
        {"red feeds green", Qt::red, 0, 90, 0, 0, 100, QColor(0, 255, 0)},
        {"blue feeds red", Qt::blue, 0, 0, 0, 90, 100, QColor(255, 0, 0)},
        {"an angle beyond 180 turns nothing", Qt::red, 0, 200, 0, 0, 100, Qt::red},
        {"gamma 200 darkens", QColor(128, 128, 128), 0, 0, 0, 0, 200, QColor(64, 64, 64)},
        {"gamma 50 lightens", QColor(128, 128, 128), 0, 0, 0, 0, 50, QColor(181, 181, 181)},
        {"gamma 0 applies none", QColor(128, 128, 128), 0, 0, 0, 0, 0, QColor(128, 128, 128)},
        {"fade with a rotation", Qt::red, 50, 90, 0, 0, 100, QColor(0, 128, 128)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Case);
        const std::string file = SavePicture(Drive, "solid.png", SolidPicture(10, 10, row.Picture));
        TBackSettings settings;
        settings.BoxWidth = 10;
        settings.BoxHeight = 10;
        settings.Fade = row.Fade;
        settings.RedGreen = row.RedGreen;
        settings.GreenBlue = row.GreenBlue;
        settings.BlueRed = row.BlueRed;
        settings.Gamma = row.Gamma;
        const std::unique_ptr<QImage> bitmap = Build(file, settings);
        ASSERT_TRUE(bitmap);
        const QRgb pixel = bitmap->pixel(5, 5);
        EXPECT_TRUE(IsNearColor(pixel, row.Expected)) << qRed(pixel) << " " << qGreen(pixel) << " " << qBlue(pixel);
    }
}

// A plain red picture stored as a 1-bit palette of one colour, reduced into the box: the
// colour adjustments resample it first, and it stays red (faded, turned) at scale 1 and 2.
TEST_F(BackPicture, APalettePictureKeepsItsColourWhenAdjusted)
{
    Drive.WriteFile("red.png", PngOfSamples(300, 200, {1, 3, std::string("\xFF\0\0", 3), ""},
                                            [](int, int) { return std::vector<uint16_t>{0}; }));
    struct Row
    {
        const char* Case;
        int32_t Fade, RedGreen;
        QColor Expected;
    };
    const Row rows[] = {
        {"plain", 0, 0, Qt::red},
        {"fade 70", 70, 0, QColor(77, 0, 179)},
        {"red feeds green", 0, 90, QColor(0, 255, 0)},
    };
    for (const Row& row : rows)
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(row.Case) + " at ratio " + std::to_string(int(ratio)));
            TBackSettings settings;
            settings.BoxWidth = 60;
            settings.BoxHeight = 40;
            settings.Fade = row.Fade;
            settings.RedGreen = row.RedGreen;
            settings.Ratio = ratio;
            const std::unique_ptr<QImage> bitmap = Build(Drive.Path("red.png"), settings);
            ASSERT_TRUE(bitmap);
            for (const QPoint at : {QPoint(10, 10), QPoint(30, 20), QPoint(50, 30)}) {
                const QRgb pixel = bitmap->pixel(at * ratio);
                EXPECT_TRUE(IsNearColor(pixel, row.Expected))
                    << at.x() << ", " << at.y() << ": " << qRed(pixel) << " " << qGreen(pixel) << " " << qBlue(pixel);
            }
        }
}

TEST_F(BackPicture, EmptySizesGiveTheEmptyResultInsteadOfDividingByZero)
{
    const std::string file = SaveRedWhite("split.png", 20, 10);
    TBackSettings emptyBox;
    emptyBox.BoxWidth = 0;
    EXPECT_FALSE(Build(file, emptyBox));
    EXPECT_EQ(fsPerfect, FunStatContext.Status);

    // Fitted into 10 x 10, a 1000 x 1 line has no height left: only the filling remains.
    const std::string line = SavePicture(Drive, "line.png", SolidPicture(1000, 1, Qt::red));
    TBackSettings small;
    small.BoxWidth = 10;
    small.BoxHeight = 10;
    const std::unique_ptr<QImage> bitmap = Build(line, small);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(qRgb(0, 0, 255), bitmap->pixel(0, 0));
    EXPECT_EQ(qRgb(0, 0, 255), bitmap->pixel(9, 9));

    QImage image = SolidPicture(4, 4, Qt::red);
    image.setPixelColor(3, 3, Qt::white);
    TileBitmapBlock(image, 0, 2);
    TileBitmapBlock(image, 2, 0);
    EXPECT_EQ(qRgb(255, 255, 255), image.pixel(3, 3));

    int32_t red = -1, green = -1, blue = -1;
    GetPictureColorStatistics(QImage(), red, green, blue);
    EXPECT_EQ(0, red + green + blue);
}

TEST_F(BackPicture, AFailedPictureLeavesNoBitmap)
{
    std::unique_ptr<QImage> bitmap = std::make_unique<QImage>(5, 5, QImage::Format_RGB32);
    const QImage* old = bitmap.get();
    LoadTilePictureToBitmap("", bitmap, 50, 50, 0, false, false, 0, 0, 0, 0, 0, 0, 100, 1);
    EXPECT_EQ(old, bitmap.get());

    const std::pair<std::string, std::string> broken[] = {
        {"notes.png", "not a picture"},
        {"claims-gigabytes.png", PngWithChunkAfterHeader(SolidPicture(4, 3, Qt::red), 0x73000000, "Comment\0x")},
    };
    for (const auto& [name, bytes] : broken) {
        SCOPED_TRACE(name);
        bitmap = std::make_unique<QImage>(5, 5, QImage::Format_RGB32);
        Drive.WriteFile(name, bytes);
        LoadTilePictureToBitmap(Drive.Path(name), bitmap, 50, 50, 0, false, false, 0, 0, 0, 0, 0, 0, 100, 1);
        EXPECT_FALSE(bitmap);
        EXPECT_EQ(fsError, FunStatContext.Status);
        EXPECT_EQ("Failed to load picture.", FunStatContext.Description);
        EXPECT_EQ(Drive.Path(name), FunStatContext.Parameter1);
    }
}

TEST_F(BackPicture, RecommendationComparesTheAverageWithTheFilling)
{
    const std::string file = SavePicture(Drive, "average.png", SolidPicture(4, 4, QColor(100, 150, 200)));
    int32_t redGreen = 999, greenBlue = 999, blueRed = 999;
    const TColor filling = 200 | (150 << 8) | (100 << 16);
    EXPECT_EQ("Overall color -> \"Filling\" color: \n"
              "    * Red = 100 -> 200\n"
              "    * Green = 150 -> 150\n"
              "    * Blue = 200 -> 100\n"
              "\n"
              "Recommended color rotation values:\n"
              "    * Red - Green = -35\n"
              "    * Green - Blue = -35\n"
              "    * Blue - Red = 70",
              RecommendPictureColorStatistics(file, filling, redGreen, greenBlue, blueRed));
    EXPECT_EQ(-35, redGreen);
    EXPECT_EQ(-35, greenBlue);
    EXPECT_EQ(70, blueRed);

    // Nothing to turn: the caller's values stay.
    redGreen = 7, greenBlue = 8, blueRed = 9;
    const TColor same = 100 | (150 << 8) | (200 << 16);
    RecommendPictureColorStatistics(file, same, redGreen, greenBlue, blueRed);
    EXPECT_EQ(7, redGreen);
    EXPECT_EQ(8, greenBlue);
    EXPECT_EQ(9, blueRed);

    EXPECT_EQ("", RecommendPictureColorStatistics("", filling, redGreen, greenBlue, blueRed));
    EXPECT_EQ(fsPerfect, FunStatContext.Status);
    EXPECT_EQ("", RecommendPictureColorStatistics(Drive.Path("missing.png"), filling, redGreen, greenBlue, blueRed));
    EXPECT_EQ("Failed to load picture.", FunStatContext.Description);
}

} // namespace
