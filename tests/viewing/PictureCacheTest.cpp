#include "viewing/PictureCache.h"
#include "viewing/ViewerPlugins.h"

#include "core/desktop/Program.h"
#include "core/drawing/PictureGeometry.h"
#include "core/drawing/PixelRatio.h"
#include "core/errors/Error.h"
#include "core/settings/ProgramOptions.h"

#include "host/DesktopThumbnails.h"
#include "host/FileSystem.h"
#include "host/Process.h"

#include "support/PictureFixtures.h"
#include "support/Pixels.h"
#include "support/TestSupport.h"
#include "support/ViewerPluginFixtures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>
#include <QScopeGuard>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr TColor CanvasColor = 0x00336699;
constexpr TColor BackColor = 0x00FFFFFF;
constexpr TColor TextColor = 0x00000000;
const QRect ThumbRect(0, 0, 96, 72);

class PictureCacheTest : public testing::Test
{
protected:
    PictureCacheTest()
    {
        PictureCache.Shutdown();
        InjectAvailablePhysicalMemory(NormalMemory);
        host::SetProgramHostFile(Drive.HostPath("quillomber"));
        ProgramOptions = TProgramOptions();
        Font.setFamily("DejaVu Sans");
        Font.setPointSize(9);
    }
    ~PictureCacheTest() override
    {
        PictureCache.HoldRenders(false);
        PictureCache.Shutdown();
        InjectAvailablePhysicalMemory(std::nullopt);
        UnloadViewerPlugins();
        ProgramOptions = TProgramOptions();
    }

    static constexpr uint32_t NormalMemory = 1'000'000'000;

    // A request for the file as it is on disk now, from the test's list.
    TThumbParams Params(const std::string& path, QRect rect = ThumbRect)
    {
        TThumbParams params;
        params.List = &List;
        params.FileName = path;
        const std::optional<host::FindData> data = host::GetFileData(path);
        if (data) {
            params.FileSize = static_cast<int64_t>(data->Size);
            params.FileTime = data->LastWriteTime;
        }
        params.Rect = rect;
        params.BackColor = BackColor;
        params.TextColor = TextColor;
        params.FrameColor = clNone;
        return params;
    }

    // One paint of the thumbnail on a fresh canvas; the outcome is in FunStatContext.
    void Load(TThumbParams& params)
    {
        Canvas.fill(ToQColor(CanvasColor));
        QPainter painter(&Canvas);
        painter.setFont(Font);
        PictureCache.Load(painter, params);
    }

    // Paints, lets the renders finish and paints again, as the window does.
    void Show(TThumbParams& params)
    {
        Load(params);
        PictureCache.WaitForRenders();
        Load(params);
    }

    std::string Picture(const std::string& name, int width, int height, const QColor& color)
    {
        return SavePicture(Drive, name, SolidPicture(width, height, color));
    }

    void Touch(const std::string& name, int seconds)
    {
        const std::filesystem::path path = Drive.HostPath(name);
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(seconds));
    }

    void InstallSamplePlugin()
    {
        CopyViewerPlugin(Drive, SamplePluginHostPath, "Sample.so");
        ProgramOptions.ViewerPluginName[0] = "Sample.so";
        ProgramOptions.ViewerPluginActive[0] = true;
        LoadViewerPlugins();
    }

    TThumbParams PluginParams(const std::string& path)
    {
        TThumbParams params = Params(path);
        const TViewerPluginDrawing drawing = GetViewerPluginDrawing(0);
        params.Route = TThumbRoute::Plugin;
        params.GetPictureSize = drawing.GetPictureSize;
        params.LoadFileToBitmap = drawing.LoadFileToBitmap;
        params.TextFormat = true;
        return params;
    }

    TThumbParams TextParams(const std::string& path)
    {
        TThumbParams params = Params(path);
        params.Route = TThumbRoute::Text;
        params.TextFormat = true;
        params.FillRect = true;
        params.MaxTextLength = 1000;
        return params;
    }

    static TPictureCacheEntry Entry(const std::string& title, int width, int height)
    {
        TPictureCacheEntry entry;
        entry.Title = title;
        entry.Bitmap = std::make_unique<TPictureBitmap>();
        entry.Bitmap->Image = QImage(width, height, QImage::Format_RGB32);
        return entry;
    }

    // Later paints go to a canvas of two (or more) device pixels a logical pixel.
    void UseCanvasAt(qreal ratio) { Canvas = MakeImageAt(QSize(200, 200), ratio, QImage::Format_RGB32); }

    // The newest entry's bitmap.
    const QImage& NewestImage() const { return PictureCache.Entry(PictureCache.Count() - 1).Bitmap->Image; }

    TColor At(int x, int y) const { return PixelAt(Canvas, x, y); }
    bool HasOtherPixel(QRect rect, TColor color) const
    {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (At(x, y) != color)
                    return true;
        return false;
    }

    TTempDrive Drive{'P'};
    QWidget List;
    QFont Font;
    QImage Canvas{200, 200, QImage::Format_RGB32};
};

// ---- Cache ----

TEST_F(PictureCacheTest, ACachedPictureIsDrawnWithoutItsFile)
{
    const std::string path = Picture("red.png", 40, 30, Qt::red);
    TThumbParams params = Params(path);
    Show(params);
    ASSERT_EQ(1, PictureCache.Count());
    const int32_t renders = PictureCache.RenderCount();

    std::filesystem::remove(Drive.HostPath("red.png"));
    Load(params);

    EXPECT_EQ(0x000000FF, At(10, 10));
    EXPECT_EQ(CanvasColor, At(50, 10));
    EXPECT_EQ(1, PictureCache.Count());
    EXPECT_EQ(renders, PictureCache.RenderCount());
    EXPECT_EQ(40, params.PictureWidth);
    EXPECT_EQ(30, params.PictureHeight);
    EXPECT_EQ(100, params.Zoom);
    EXPECT_EQ(fsPerfect, FunStatContext.Status);
}

TEST_F(PictureCacheTest, ATouchedFileReplacesItsEntryAndAnotherSizeAddsOne)
{
    const std::string path = Picture("p.png", 40, 30, Qt::red);
    TThumbParams params = Params(path);
    Show(params);

    Picture("p.png", 40, 30, Qt::blue);
    Touch("p.png", 10);
    params = Params(path);
    Show(params);
    EXPECT_EQ(1, PictureCache.Count());
    EXPECT_EQ(0x00FF0000, At(10, 10));

    TThumbParams smaller = Params(path, QRect(0, 0, 20, 15));
    Show(smaller);
    EXPECT_EQ(2, PictureCache.Count());
    EXPECT_EQ(QSize(20, 15), PictureCache.Entry(1).Bitmap->Image.size());
}

TEST_F(PictureCacheTest, AnInsertionMakesRoomByKeepingTheNewerHalf)
{
    struct Row
    {
        const char* Case;
        std::vector<QSize> Before;
        uint32_t Memory;
        int32_t After;
    };
    const std::vector<Row> rows = {
        {"full", std::vector<QSize>(1000, QSize(1, 1)), NormalMemory, 501},
        {"low memory", std::vector<QSize>(7, QSize(1, 1)), 9'999'999, 4},
        {"low memory, few entries", std::vector<QSize>(4, QSize(1, 1)), 9'999'999, 5},
        {"at the budget", std::vector<QSize>(3, QSize(2500, 1000)), NormalMemory, 4},
        {"over the budget", {QSize(2500, 1000), QSize(2500, 1000), QSize(2500, 1000), QSize(1, 1)}, NormalMemory, 3},
    };
    for (const Row& row : rows) {
        PictureCache.Clear();
        InjectAvailablePhysicalMemory(NormalMemory);
        for (size_t i = 0; i < row.Before.size(); ++i)
            PictureCache.Insert(Entry(std::to_string(i), row.Before[i].width(), row.Before[i].height()));
        InjectAvailablePhysicalMemory(row.Memory);
        PictureCache.Insert(Entry("new", 1, 1));
        EXPECT_EQ(row.After, PictureCache.Count()) << row.Case;
        EXPECT_EQ("new", PictureCache.Entry(PictureCache.Count() - 1).Title) << row.Case;
    }
    PictureCache.Clear();
    for (int i = 0; i < 1000; ++i)
        PictureCache.Insert(Entry(std::to_string(i), 1, 1));
    PictureCache.Insert(Entry("new", 1, 1));
    EXPECT_EQ("500", PictureCache.Entry(0).Title);
}

TEST_F(PictureCacheTest, TheTextFormatRendersAgainOnlyThumbnailsThatDependOnIt)
{
    Drive.WriteFile("a.txt", "Some text");
    const std::string picture = Picture("a.png", 40, 30, Qt::red);
    TThumbParams text = TextParams(Drive.Path("a.txt"));
    TThumbParams png = Params(picture);
    Show(text);
    Show(png);
    const int32_t renders = PictureCache.RenderCount();

    Font.setBold(true);
    Load(png);
    Load(text);
    PictureCache.WaitForRenders();
    EXPECT_EQ(renders + 1, PictureCache.RenderCount()) << "the text alone";

    const std::pair<const char*, bool> fonts[] = {{"DejaVu Sans", false}, {"dejavu sans", true}};
    for (const auto& [family, renderedAgain] : fonts) {
        Show(text);
        const int32_t before = PictureCache.RenderCount();
        Font.setFamily(family);
        Show(text);
        EXPECT_EQ(before + (renderedAgain ? 1 : 0), PictureCache.RenderCount()) << family;
    }
}

TEST_F(PictureCacheTest, AColourChangeRendersAPluginPictureAgain)
{
    InstallSamplePlugin();
    Drive.WriteFile("a.qpt", "QPT 40 30 00ff00\n");
    TThumbParams params = PluginParams(Drive.Path("a.qpt"));
    Load(params);
    EXPECT_FALSE(params.Pending) << "plug-ins draw at once";
    EXPECT_EQ(0x0000FF00, At(10, 10));
    const int32_t renders = PictureCache.RenderCount();
    Load(params);
    EXPECT_EQ(renders, PictureCache.RenderCount());

    params.TextColor = 0x000000FF;
    Load(params);
    EXPECT_EQ(renders + 1, PictureCache.RenderCount());
    EXPECT_EQ(0x000000FF, At(0, 0)) << "the frame in the new text colour";
}

TEST_F(PictureCacheTest, APluginThatDrawsNothingShowsTheBackground)
{
    InstallSamplePlugin();
    Drive.WriteFile("none.qpt", "QPT 40 30 none\n");
    TThumbParams params = PluginParams(Drive.Path("none.qpt"));
    params.TextColor = 0x0000FF00;
    Load(params);
    EXPECT_EQ(BackColor, At(10, 10));
    EXPECT_EQ(CanvasColor, At(50, 10));
}

TEST_F(PictureCacheTest, WhileTheThumbScrollsOnlyCachedThumbnailsAreDrawn)
{
    const std::string cachedPath = Picture("cached.png", 40, 30, Qt::red);
    const std::string uncachedPath = Picture("uncached.png", 40, 30, Qt::blue);
    TThumbParams cached = Params(cachedPath);
    Show(cached);
    const int32_t renders = PictureCache.RenderCount();

    TThumbParams uncached = Params(uncachedPath);
    uncached.ListScrolled = true;
    Load(uncached);
    EXPECT_EQ(fsPerfect, FunStatContext.Status);
    EXPECT_FALSE(uncached.Pending);
    EXPECT_TRUE(HasOtherPixel(ThumbRect, CanvasColor)) << "the scrolling text";
    PictureCache.WaitForRenders();
    EXPECT_EQ(renders, PictureCache.RenderCount());

    cached.ListScrolled = true;
    Load(cached);
    EXPECT_EQ(0x000000FF, At(10, 10));

    uncached.ShowWhileScrolling = true;
    Show(uncached);
    EXPECT_EQ(0x00FF0000, At(10, 10));
}

TEST_F(PictureCacheTest, AnMsDosProgramIsNoPicture)
{
    Drive.WriteFile("run.bat", "@echo off\r\n");
    const TThumbRoute routes[] = {TThumbRoute::Picture, TThumbRoute::Text, TThumbRoute::Video};
    for (const TThumbRoute route : routes) {
        PictureCache.Shutdown();
        TThumbParams params = Params(Drive.Path("run.bat"));
        params.Route = route;
        Show(params);
        EXPECT_EQ(fsError, FunStatContext.Status);
        EXPECT_EQ("Not a picture file.", FunStatContext.Description);
        EXPECT_EQ(Drive.Path("run.bat"), FunStatContext.Parameter1);
        EXPECT_EQ(CanvasColor, At(10, 10));
    }
}

TEST_F(PictureCacheTest, NamesThatDifferInLetterCaseAreTwoFiles)
{
    const std::string upper = Picture("A.png", 40, 30, Qt::red);
    const std::string lower = Picture("a.png", 40, 30, Qt::blue);
    const auto time = std::filesystem::last_write_time(Drive.HostPath("A.png"));
    std::filesystem::last_write_time(Drive.HostPath("a.png"), time);
    TThumbParams upperParams = Params(upper);
    TThumbParams lowerParams = Params(lower);
    ASSERT_EQ(upperParams.FileSize, lowerParams.FileSize);
    ASSERT_EQ(upperParams.FileTime, lowerParams.FileTime);

    Show(upperParams);
    Show(lowerParams);
    EXPECT_EQ(2, PictureCache.Count());
    Load(upperParams);
    EXPECT_EQ(0x000000FF, At(10, 10));
    Load(lowerParams);
    EXPECT_EQ(0x00FF0000, At(10, 10));
}

// ---- Deferred rendering ----

TEST_F(PictureCacheTest, APaintOfUncachedPicturesRendersNothingOnTheUserInterfaceThread)
{
    std::vector<TThumbParams> requests;
    for (int i = 0; i < 60; ++i)
        requests.push_back(Params(Picture(std::to_string(i) + ".png", 40, 30, QColor(i * 4, 0, 0))));
    const int32_t uiRenders = PictureCache.UiThreadRenderCount();
    for (TThumbParams& params : requests) {
        Load(params);
        EXPECT_TRUE(params.Pending);
        EXPECT_EQ(fsPerfect, FunStatContext.Status);
        EXPECT_EQ(CanvasColor, At(10, 10));
    }
    EXPECT_EQ(uiRenders, PictureCache.UiThreadRenderCount());

    PictureCache.WaitForRenders();
    EXPECT_EQ(60, PictureCache.Count());
    for (int i = 0; i < 60; ++i) {
        Load(requests[static_cast<size_t>(i)]);
        EXPECT_EQ(TColor(i * 4), At(10, 10)) << i;
        EXPECT_EQ(30, requests[static_cast<size_t>(i)].PictureHeight);
    }
    EXPECT_EQ(uiRenders, PictureCache.UiThreadRenderCount());
}

TEST_F(PictureCacheTest, ARequestScrolledAwayBeforeItStartsIsNeverRendered)
{
    TThumbParams away = Params(Picture("away.png", 40, 30, Qt::red));
    TThumbParams shown = Params(Picture("shown.png", 40, 30, Qt::blue));
    TThumbParams elsewhere = Params(Picture("elsewhere.png", 40, 30, Qt::green));
    QWidget otherList;
    elsewhere.List = &otherList;
    PictureCache.HoldRenders(true);
    Load(away);
    Load(elsewhere);
    QCoreApplication::processEvents();
    Load(shown);
    const int32_t renders = PictureCache.RenderCount();
    PictureCache.HoldRenders(false);
    PictureCache.WaitForRenders();

    EXPECT_EQ(renders + 2, PictureCache.RenderCount());
    Load(shown);
    EXPECT_FALSE(shown.Pending);
    Load(elsewhere);
    EXPECT_FALSE(elsewhere.Pending) << "another list's paint drops nothing of this one";
    Load(away);
    EXPECT_TRUE(away.Pending) << "asked again once it shows again";
}

TEST_F(PictureCacheTest, RendersDoneTogetherRepaintTheirListOnce)
{
    int repaints = 0;
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        TThumbParams params = Params(Picture(name, 40, 30, Qt::red));
        params.Repaint = [&repaints] { ++repaints; };
        Load(params);
    }
    PictureCache.WaitForRenders();
    EXPECT_EQ(1, repaints);
}

TEST_F(PictureCacheTest, AFailingFileRendersOnceUntilItChanges)
{
    Drive.WriteFile("broken.png", "not a picture");
    TThumbParams params = Params(Drive.Path("broken.png"));
    const int32_t renders = PictureCache.RenderCount();
    for (int paint = 0; paint < 5; ++paint) {
        Show(params);
        EXPECT_EQ(fsError, FunStatContext.Status);
        EXPECT_EQ("Invalid picture size.", FunStatContext.Description);
    }
    EXPECT_EQ(renders + 1, PictureCache.RenderCount());

    Touch("broken.png", 10);
    params = Params(Drive.Path("broken.png"));
    Show(params);
    EXPECT_EQ(renders + 2, PictureCache.RenderCount());
}

TEST_F(PictureCacheTest, ShuttingDownWithRendersQueuedAndRunningIsClean)
{
    std::vector<TThumbParams> requests;
    for (int i = 0; i < 40; ++i)
        requests.push_back(Params(Picture(std::to_string(i) + ".png", 400, 300, Qt::red)));
    {
        QWidget list;
        for (TThumbParams& params : requests) {
            params.List = &list;
            Load(params);
        }
        PictureCache.Shutdown();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(0, PictureCache.Count());
    requests.front().List = &List;
    Load(requests.front());
    EXPECT_TRUE(requests.front().Pending) << "the cache serves on";
}

// ---- Drawing ----

TEST_F(PictureCacheTest, TheTransparentPartsOfAPictureShowTheCanvas)
{
    QImage picture = SolidPicture(40, 30, Qt::transparent);
    QPainter(&picture).fillRect(0, 0, 20, 30, Qt::red);
    TThumbParams params = Params(SavePicture(Drive, "t.png", picture));
    Show(params);
    EXPECT_EQ(0x000000FF, At(10, 10));
    EXPECT_EQ(CanvasColor, At(30, 10));
}

TEST_F(PictureCacheTest, TheFrameIsDrawnAroundTheBitmapInItsColour)
{
    TThumbParams params = Params(Picture("f.png", 40, 30, Qt::red));
    params.Rect = QRect(10, 10, 96, 72);
    params.FrameColor = 0x0000FF00;
    Show(params);
    EXPECT_EQ(0x0000FF00, At(9, 9));
    EXPECT_EQ(0x0000FF00, At(50, 40));
    EXPECT_EQ(0x000000FF, At(49, 39));
    EXPECT_EQ(CanvasColor, At(51, 41));

    params.FrameColor = clNone;
    Load(params);
    EXPECT_EQ(CanvasColor, At(9, 9));
    EXPECT_EQ(CanvasColor, At(50, 40));
}

// ---- Screens at scale 2 ----

// A picture of one-pixel stripes, twice the logical size of the thumbnail, shows every
// stripe on a canvas of two device pixels a logical pixel; on a canvas of one it is
// rendered and cached apart.
TEST_F(PictureCacheTest, OnACanvasAtScale2AThumbnailHasEveryDevicePixel)
{
    QImage stripes(160, 120, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        QPainter(&stripes).fillRect(x, 0, 1, stripes.height(), x % 2 == 0 ? Qt::red : Qt::blue);
    TThumbParams params = Params(SavePicture(Drive, "stripes.png", stripes), QRect(0, 0, 80, 60));
    UseCanvasAt(2);
    Show(params);
    ASSERT_EQ(1, PictureCache.Count());
    EXPECT_EQ(QSize(160, 120), NewestImage().size());
    EXPECT_EQ(2, NewestImage().devicePixelRatio());
    EXPECT_EQ(160, params.PictureWidth);
    EXPECT_EQ(50, params.Zoom) << "the zoom of the logical size";
    for (const int x : {0, 1, 2, 77, 78, 158, 159})
        EXPECT_EQ(x % 2 == 0 ? 0x0000FF : 0xFF0000, At(x, 60)) << x;
    EXPECT_EQ(CanvasColor, At(160, 60));

    const int32_t renders = PictureCache.RenderCount();
    UseCanvasAt(1);
    Show(params);
    EXPECT_EQ(renders + 1, PictureCache.RenderCount());
    EXPECT_EQ(2, PictureCache.Count());
    EXPECT_EQ(QSize(80, 60), NewestImage().size());
    UseCanvasAt(2);
    Load(params);
    EXPECT_EQ(renders + 1, PictureCache.RenderCount()) << "each ratio has its entry";
}

// At 1.5 a thumbnail of 81 x 61 logical pixels has 122 x 92 device pixels (121.5 and 91.5
// rounded): a picture of that many one-pixel stripes fills every one of them, one to one,
// wherever the rectangle lies, and the canvas keeps the pixels beyond.
TEST_F(PictureCacheTest, OnACanvasAtScale15AThumbnailFillsEveryDevicePixel)
{
    QImage stripes(122, 92, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        QPainter(&stripes).fillRect(x, 0, 1, stripes.height(), x % 2 == 0 ? Qt::red : Qt::blue);
    const std::string path = SavePicture(Drive, "stripes.bmp", stripes);
    for (const QPoint at : {QPoint(0, 0), QPoint(3, 1)}) {
        TThumbParams params = Params(path, QRect(at, QSize(81, 61)));
        params.HighQuality = true;
        UseCanvasAt(1.5);
        Show(params);
        EXPECT_EQ(QSize(122, 92), NewestImage().size());
        const QRect onto = ToDeviceRect(params.Rect, 1.5);
        for (int x = 0; x < onto.width(); ++x)
            for (const int y : {0, 45, onto.height() - 1})
                ASSERT_EQ(x % 2 == 0 ? 0x0000FF : 0xFF0000, At(onto.left() + x, onto.top() + y)) << x << ", " << y;
        EXPECT_EQ(CanvasColor, At(onto.right() + 1, onto.top()));
        EXPECT_EQ(CanvasColor, At(onto.left(), onto.bottom() + 1));
    }
}

// Every route renders the same logical size at scale 2 as at scale 1, with twice the pixels.
TEST_F(PictureCacheTest, EveryRouteRendersAtTheCanvasRatioWithTheSameLayout)
{
    InstallSamplePlugin();
    Drive.WriteFile("a.txt", "Some text");
    Drive.WriteFile("a.qpt", "QPT 40 30 00ff00\n");
    struct Row
    {
        const char* Route;
        TThumbParams Params;
    };
    const Row rows[] = {{"picture", Params(Picture("a.png", 400, 300, Qt::red))},
                        {"text", TextParams(Drive.Path("a.txt"))},
                        {"plug-in", PluginParams(Drive.Path("a.qpt"))}};
    for (const Row& row : rows) {
        TThumbParams params = row.Params;
        UseCanvasAt(1);
        Show(params);
        const QSize logical = NewestImage().size();
        UseCanvasAt(2);
        Show(params);
        EXPECT_EQ(2, NewestImage().devicePixelRatio()) << row.Route;
        EXPECT_EQ(logical * 2, NewestImage().size()) << row.Route;
        EXPECT_EQ(logical, GetLogicalSize(NewestImage())) << row.Route;
        EXPECT_EQ(CanvasColor, At(2 * logical.width() + 1, 2 * logical.height() + 1)) << row.Route;
    }
}

// The desktop keeps thumbnails of 128 and 256 pixels: a thumbnail of 100 logical pixels
// takes the larger one at scale 2.
TEST_F(PictureCacheTest, AtScale2TheDesktopsLargerThumbnailIsTaken)
{
    const auto removeEntries =
        qScopeGuard([] { std::filesystem::remove_all(TestRootHostPath() + "/cache/thumbnails"); });
    Drive.WriteFile("film.raw", "frames");
    const std::string path = Drive.Path("film.raw");
    struct stat info = {};
    ASSERT_EQ(0, stat(Drive.HostPath("film.raw").c_str(), &info));
    const auto writeEntry = [&](host::ThumbnailSize size, const QColor& colour) {
        QImage entry = SolidPicture(host::GetThumbnailPixels(size), host::GetThumbnailPixels(size), colour);
        entry.setText("Thumb::URI", QString::fromStdString("file://" + Drive.HostPath("film.raw")));
        entry.setText("Thumb::MTime", QString::number(info.st_mtim.tv_sec));
        const std::string entryPath = *host::GetThumbnailCachePath(path, size);
        std::filesystem::create_directories(std::filesystem::path(entryPath).parent_path());
        ASSERT_TRUE(entry.save(QString::fromStdString(entryPath), "PNG"));
    };
    writeEntry(host::ThumbnailSize::Normal, Qt::blue);
    writeEntry(host::ThumbnailSize::Large, Qt::green);
    TThumbParams params = Params(path, QRect(0, 0, 100, 100));
    params.Route = TThumbRoute::Video;
    Show(params);
    EXPECT_EQ(0x00FF0000, At(50, 50));
    UseCanvasAt(2);
    Show(params);
    EXPECT_EQ(QSize(200, 200), NewestImage().size());
    EXPECT_EQ(0x0000FF00, At(100, 100));
    EXPECT_EQ(100, params.PictureWidth);
}

// An icon of 16, 32, 48 and 256 pixels, each its own colour, the 32 one a one-pixel
// chequer: its thumbnail takes the image nearest the device pixels it covers, at the first
// image's logical size.
TEST_F(PictureCacheTest, AnIconShowsItsImageNearestTheDevicePixels)
{
    QImage chequer(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            chequer.setPixel(x, y, (x + y) % 2 == 0 ? qRgb(0, 160, 0) : qRgb(0, 0, 0));
    Drive.WriteFile("sizes.ico", IconFileBytes({SolidPicture(16, 16, Qt::red), chequer, SolidPicture(48, 48, Qt::blue),
                                                SolidPicture(256, 256, Qt::yellow)}));
    struct Row
    {
        qreal Ratio;
        TColor Colour;
    };
    // At 1.5 the 16 and 32 pixel images lie as near 24 pixels: the larger is taken.
    const Row rows[] = {{1, 0x0000FF}, {2, 0x00A000}, {1.5, 0x00A000}, {3, 0xFF0000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Ratio);
        TThumbParams params = Params(Drive.Path("sizes.ico"));
        UseCanvasAt(row.Ratio);
        Show(params);
        EXPECT_EQ(16, params.PictureWidth);
        EXPECT_EQ(100, params.Zoom);
        EXPECT_EQ(QSize(16, 16), GetLogicalSize(NewestImage()));
        const int pixels = static_cast<int>(std::lround(16 * row.Ratio));
        EXPECT_EQ(row.Colour, At(0, 0));
        EXPECT_EQ(CanvasColor, At(pixels, pixels));
    }
    UseCanvasAt(2);
    TThumbParams params = Params(Drive.Path("sizes.ico"));
    Show(params);
    for (const int x : {0, 1, 2, 30, 31})
        EXPECT_EQ(x % 2 == 0 ? 0x00A000 : 0x000000, At(x, 4)) << "one to one, " << x;
    EXPECT_FALSE(IsMadeOfTwoByTwoBlocks(Canvas, QRect(0, 0, 32, 32)));
}

// A red disc of 32 pixels enlarged with smoothing at scale 2: its softened edge blends with
// the canvas, never with the background colour (white), which would ring it with a seam.
TEST_F(PictureCacheTest, AnEnlargedIconFadesIntoTheCanvasWithoutASeam)
{
    QImage disc(32, 32, QImage::Format_ARGB32);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 0, 0));
    painter.drawEllipse(2, 2, 28, 28);
    painter.end();
    Drive.WriteFile("disc.ico", IconFileBytes({disc}));
    TThumbParams params = Params(Drive.Path("disc.ico"));
    params.HighQuality = true;
    UseCanvasAt(2);
    Show(params);
    ASSERT_EQ(QSize(64, 64), NewestImage().size());
    const QColor canvas = ToQColor(CanvasColor);
    int blended = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const QRgb pixel = Canvas.pixel(x, y);
            EXPECT_LE(qGreen(pixel), canvas.green()) << x << ", " << y;
            EXPECT_LE(qBlue(pixel), canvas.blue()) << x << ", " << y;
            blended += pixel != qRgb(200, 0, 0) && pixel != canvas.rgb() ? 1 : 0;
        }
    EXPECT_GT(blended, 0) << "the edge is smoothed";
    EXPECT_EQ(0x0000C8, At(32, 32));
}

} // namespace
