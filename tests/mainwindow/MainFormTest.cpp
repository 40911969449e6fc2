#include "mainwindow/MainForm.h"
#include "mainwindow/Boards.h"

#include "columns/Column.h"
#include "columns/ContainerDialog.h"
#include "columns/ToolServices.h"
#include "panels/MyTPanel.h"

#include "core/files/PathNames.h"
#include "core/files/ProgramFolders.h"
#include "core/forms/Utilities.h"
#include "core/settings/ProgramOptions.h"

#include "host/Drives.h"
#include "host/FileSystem.h"

#include "support/SettingsText.h"
#include "support/ShownFailures.h"
#include "support/TestSupport.h"
#include "support/Waiting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A main window over a fresh "Options" folder and no "OptionsPath" in the registry.
class MainWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::remove_all(HostOptions());
        SetProgramRegistryText("Quillomber", "", "OptionsPath", "");
        ProgramOptions = TProgramOptions();
    }
    void TearDown() override
    {
        Window.reset();
        SetProgramRegistryText("Quillomber", "", "OptionsPath", "");
    }
    static std::string HostOptions() { return TestRootHostPath() + "/program/Options"; }
    TMainForm& Make()
    {
        Window = std::make_unique<TMainForm>();
        return *Window;
    }
    TMainForm& StartUp()
    {
        Make().Startup();
        return *Window;
    }
    std::unique_ptr<TMainForm> Window;
};

TEST_F(MainWindow, IsBusyWithTwelveColumnsAndNoTimerUntilStartUp)
{
    TMainForm& window = Make();
    EXPECT_EQ(window.BusyCount, 1);
    EXPECT_TRUE(window.IsBusy());
    EXPECT_FALSE(window.StartupDone);
    EXPECT_FALSE(window.MainTimer->isActive());
    EXPECT_EQ(window.MainTimer->interval(), 200);
    EXPECT_EQ(window.VisibleColumnCount, 2);
    EXPECT_EQ(window.ActiveColumnIndex, 0);
    for (int32_t i = 0; i < ColumnCount; ++i) {
        ASSERT_NE(window.Columns[static_cast<size_t>(i)], nullptr);
        EXPECT_EQ(window.Columns[static_cast<size_t>(i)]->Index, i);
    }
    EXPECT_EQ(window.windowTitle().toStdString(), "Quillomber");

    window.FocusColumn(1, false);
    EXPECT_EQ(window.ActiveColumnIndex, 0) << "an unforced focus waits while the window is busy";

    window.Startup();
    EXPECT_EQ(window.BusyCount, 0);
    EXPECT_TRUE(window.StartupDone);
}

TEST_F(MainWindow, StartUpAndCloseWriteBothOptionFilesThatTheNextRunReads)
{
    StartUp();
    ProgramOptions.HintLines = 5;
    bool canClose = false;
    Window->FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_TRUE(std::filesystem::exists(HostOptions() + "/Quillomber.ini"));
    EXPECT_TRUE(std::filesystem::exists(HostOptions() + "/Quillomber.qmo"));
    for (const char* folder : {"Plugins", "Options", "Options/Containers", "Options/Locations", "Options/Send",
                               "Options/SendDrag", "Options/Tools", "Options/Skins", "Options/BackPictures"})
        EXPECT_TRUE(std::filesystem::is_directory(TestRootHostPath() + "/program/" + folder)) << folder;

    Window.reset();
    ProgramOptions = TProgramOptions();
    StartUp();
    EXPECT_EQ(ProgramOptions.HintLines, 5);
}

TEST_F(MainWindow, OptionsPathIsTakenOnlyWhenItNamesAFolderAndAMissingOneIsSaidAtStart)
{
    TTempDrive drive;
    std::filesystem::create_directories(drive.HostPath("elsewhere"));
    drive.WriteFile("plain", "x");
    struct TCase
    {
        std::string Registry;
        std::string ExpectedFolder;
        bool Said;
    };
    const std::vector<TCase> cases{
        {drive.Path("elsewhere"), drive.Path("elsewhere\\"), false},
        {drive.Path("elsewhere\\"), drive.Path("elsewhere\\"), false},
        {drive.Path("plain"), GetOptionsPath(), true},
        {drive.Path("missing\\"), GetOptionsPath(), true},
        {"", GetOptionsPath(), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Registry);
        Window.reset();
        SetProgramRegistryText("Quillomber", "", "OptionsPath", c.Registry);
        TModalScript script;
        if (c.Said)
            script.Expect("Warning", IDOK);
        TMainForm& window = StartUp();
        EXPECT_EQ(window.OptionsSTL->FileName, c.ExpectedFolder + "Quillomber.ini");
        EXPECT_EQ(window.OptionsFS.FileName, c.ExpectedFolder + "Quillomber.qmo");
        if (c.Said) {
            ASSERT_EQ(1u, script.Seen().size());
            EXPECT_THAT(script.Seen()[0].Text, testing::HasSubstr("\"" + IncludeEndBackslash(c.Registry) + "\""));
            EXPECT_THAT(script.Seen()[0].Text, testing::HasSubstr("\"" + GetOptionsPath() + "\""));
        }
    }
}

// The marked folder on a drive mounted after the start (an autostart at login): the run reads
// and saves the program's own options, and the marked folder's files, never read, are never
// written over, until the user marks that folder during the run.
TEST_F(MainWindow, AMarkedFolderMissingAtStartKeepsItsFilesAtClose)
{
    TTempDrive drive;
    const std::string usersIni = "[Main]\r\nHintLines=2\r\n";
    const std::string usersQmo = "the user's binary options";
    // The marked folder appears during the run: a folder made later, or a drive whose root
    // was marked, mapped later (a stick plugged in).
    struct TCase
    {
        const char* Case;
        bool DriveRoot;
        bool MarkedAgain;
    };
    for (const TCase c : {TCase{"closed as started", false, false}, TCase{"marked again during the run", false, true},
                          TCase{"a drive's root, mapped during the run", true, false}}) {
        SCOPED_TRACE(c.Case);
        Window.reset();
        host::UnmapDrive('R');
        std::filesystem::remove_all(HostOptions());
        std::filesystem::remove_all(drive.HostPath("settings"));
        std::filesystem::create_directories(HostOptions());
        std::ofstream(HostOptions() + "/Quillomber.ini") << "[Main]\r\nHintLines=3\r\n";
        const std::string markedPath = c.DriveRoot ? "R:\\" : drive.Path("settings\\");
        SetProgramRegistryText("Quillomber", "", "OptionsPath", markedPath);
        {
            TModalScript script;
            script.Expect("Warning", IDOK);
            StartUp();
        }
        EXPECT_EQ(3, ProgramOptions.HintLines) << "read from the program's own folder";

        drive.WriteFile("settings/Quillomber.ini", usersIni);
        drive.WriteFile("settings/Quillomber.qmo", usersQmo);
        if (c.DriveRoot)
            host::MapDrive('R', drive.HostPath("settings"));
        ProgramOptions.HintLines = 4;
        if (c.MarkedAgain)
            Window->StoreOptionsPath(markedPath, "Failed to mark.");
        bool canClose = false;
        Window->FormCloseQuery(canClose);
        EXPECT_TRUE(canClose);

        const std::string marked = drive.ReadFile("settings/Quillomber.ini");
        std::ifstream ownFile(HostOptions() + "/Quillomber.ini");
        const std::string own((std::istreambuf_iterator<char>(ownFile)), std::istreambuf_iterator<char>());
        if (c.MarkedAgain) {
            EXPECT_NE(std::string::npos, marked.find("HintLines=4"));
            EXPECT_NE(usersQmo, drive.ReadFile("settings/Quillomber.qmo"));
            EXPECT_NE(std::string::npos, own.find("HintLines=3")) << own;
        } else {
            EXPECT_EQ(usersIni, marked);
            EXPECT_EQ(usersQmo, drive.ReadFile("settings/Quillomber.qmo"));
            EXPECT_NE(std::string::npos, own.find("HintLines=4")) << own;
        }
        EXPECT_FALSE(drive.Exists("settings/Quillomber.ini.bak"));
    }
    host::UnmapDrive('R');
}

// A registry store that cannot be read at start does not tell the marked folder: the start
// says so and the run keeps to the program's own folder, even when the store is readable
// again at close.
TEST_F(MainWindow, AnOptionsPathTheStoreCannotTellAtStartIsSaidAndNeverFollowed)
{
    TTempDrive drive;
    drive.WriteFile("settings/Quillomber.ini", "[Main]\r\nHintLines=2\r\n");
    const std::string store = TestRootHostPath() + "/config/quillomber/registry";
    std::ifstream readable(store);
    const std::string saved((std::istreambuf_iterator<char>(readable)), std::istreambuf_iterator<char>());
    readable.close();
    std::ofstream(store) << "plain line\n";
    TShownFailures failures;
    {
        TModalScript script;
        failures.Expect(script, "Error");
        StartUp();
    }
    std::ofstream(store) << saved;
    ASSERT_EQ(1u, failures.Reports.size());
    EXPECT_THAT(failures.Reports[0], testing::HasSubstr("Failed to read the options directory."));
    EXPECT_THAT(failures.Reports[0], testing::HasSubstr("Failed to read registry value."));
    EXPECT_EQ(GetOptionsPath() + "Quillomber.ini", Window->OptionsSTL->FileName);

    SetProgramRegistryText("Quillomber", "", "OptionsPath", drive.Path("settings"));
    ProgramOptions.HintLines = 4;
    bool canClose = false;
    Window->FormCloseQuery(canClose);
    EXPECT_EQ("[Main]\r\nHintLines=2\r\n", drive.ReadFile("settings/Quillomber.ini"));
    std::ifstream ownFile(HostOptions() + "/Quillomber.ini");
    const std::string own((std::istreambuf_iterator<char>(ownFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, own.find("HintLines=4")) << own;
}

// The folder the settings belong in is gone at close (an unplugged drive): the close says so,
// naming it, and writes the settings nowhere else; the container files, which never move,
// are saved all the same.
TEST_F(MainWindow, AnOptionsFolderGoneAtCloseIsReportedAndNothingIsSavedElsewhere)
{
    TTempDrive drive;
    struct TCase
    {
        const char* Case;
        bool MarkedDuringTheRun;
    };
    for (const TCase c : {TCase{"read from it at start", false}, TCase{"marked during the run", true}}) {
        SCOPED_TRACE(c.Case);
        Window.reset();
        std::filesystem::remove_all(HostOptions());
        std::filesystem::create_directories(drive.HostPath("settings"));
        SetProgramRegistryText("Quillomber", "", "OptionsPath", c.MarkedDuringTheRun ? "" : drive.Path("settings"));
        StartUp();
        if (c.MarkedDuringTheRun)
            Window->StoreOptionsPath(drive.Path("settings\\"), "Failed to mark.");
        Window->ContainerDialog->Containers.Find(1)->AddItem("C:\\kept", 0);
        std::filesystem::remove_all(drive.HostPath("settings"));

        TShownFailures failures;
        {
            TModalScript script;
            failures.Expect(script, "Error");
            bool canClose = false;
            Window->FormCloseQuery(canClose);
            EXPECT_TRUE(canClose);
        }
        ASSERT_EQ(1u, failures.Reports.size());
        EXPECT_THAT(failures.Reports[0], testing::HasSubstr("Failed to save options."));
        EXPECT_THAT(failures.Reports[0], testing::HasSubstr("\"" + drive.Path("settings\\") + "\""));
        EXPECT_FALSE(drive.Exists("settings"));
        EXPECT_FALSE(std::filesystem::exists(HostOptions() + "/Quillomber.ini"));
        const std::string ownBinary = HostOptions() + "/Quillomber.qmo";
        EXPECT_TRUE(!std::filesystem::exists(ownBinary) || std::filesystem::file_size(ownBinary) == 0)
            << "at most the empty file the start opened";
        std::ifstream container(HostOptions() + "/Containers/02.txt");
        const std::string kept((std::istreambuf_iterator<char>(container)), std::istreambuf_iterator<char>());
        EXPECT_EQ("C:\\kept\r\n", kept);
    }
}

// A container file that cannot be written at close is shown as the option files' failures
// are, and the option files are saved all the same.
TEST_F(MainWindow, AContainerThatCannotBeSavedAtCloseIsReported)
{
    std::filesystem::create_directories(HostOptions() + "/Containers");
    std::ofstream(HostOptions() + "/Containers/01.txt") << "C:\\old\r\n";
    std::filesystem::permissions(HostOptions() + "/Containers/01.txt", std::filesystem::perms(0444));
    StartUp();
    Window->ContainerDialog->Containers.Find(0)->AddItem("C:\\added", 0);
    TShownFailures failures;
    {
        TModalScript script;
        failures.Expect(script, "Error");
        bool canClose = false;
        Window->FormCloseQuery(canClose);
    }
    ASSERT_EQ(1u, failures.Reports.size());
    EXPECT_THAT(failures.Reports[0], testing::HasSubstr("Failed to save containers."));
    EXPECT_THAT(failures.Reports[0], testing::HasSubstr("01.txt"));
    std::ifstream container(HostOptions() + "/Containers/01.txt");
    const std::string content((std::istreambuf_iterator<char>(container)), std::istreambuf_iterator<char>());
    EXPECT_EQ("C:\\old\r\n", content);
    EXPECT_TRUE(std::filesystem::exists(HostOptions() + "/Quillomber.ini"));
    EXPECT_TRUE(std::filesystem::exists(HostOptions() + "/Quillomber.qmo"));
    std::filesystem::remove(HostOptions() + "/Containers/01.txt");
}

TEST_F(MainWindow, AnOptionsPathSetDuringTheRunReceivesTheSettingsInMemoryAtClose)
{
    TTempDrive drive;
    std::filesystem::create_directories(drive.HostPath("moved"));
    StartUp();
    ProgramOptions.HintLines = 7;
    SetProgramRegistryText("Quillomber", "", "OptionsPath", drive.Path("moved"));
    bool canClose = false;
    Window->FormCloseQuery(canClose);
    std::ifstream ini(drive.HostPath("moved/Quillomber.ini"));
    const std::string content((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
    EXPECT_NE(content.find("HintLines=7"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(drive.HostPath("moved/Quillomber.qmo")));
}

TEST_F(MainWindow, AForcedCheckReloadsAChangedFolderIntoEveryColumnShowingIt)
{
    TTempDrive drive;
    drive.WriteFile("a.txt", "a");
    TMainForm& window = StartUp();
    for (int32_t i = 0; i < 2; ++i)
        window.Columns[static_cast<size_t>(i)]->LoadDirectory(
            {.ContainerIndex = -1, .Title = drive.Path("a.txt"), .Type = 1, .TopOffset = 0, .Key = 0});
    ASSERT_EQ(window.Columns[0]->FileList->GetCount(), 1);

    drive.WriteFile("b.txt", "b");
    window.EndBusyAndCheck();

    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(window.Columns[static_cast<size_t>(i)]->FileList->GetCount(), 2) << "column " << i;
        EXPECT_EQ(window.Columns[static_cast<size_t>(i)]->ActiveTitle, drive.Path("a.txt"));
    }
    EXPECT_EQ(window.BusyCount, 0);
}

TEST_F(MainWindow, AnUnforcedCheckMarksAChangedFolderWithoutReloadingIt)
{
    TFakeMountTable mounts;
    TTempDrive drive;
    drive.WriteFile("a.txt", "a");
    TMainForm& window = StartUp();
    window.show();
    QApplication::setActiveWindow(&window);
    window.Columns[0]->LoadDirectory(
        {.ContainerIndex = -1, .Title = drive.Path("a.txt"), .Type = 1, .TopOffset = 0, .Key = 0});
    window.FocusColumn(0, true);
    ASSERT_TRUE(window.Columns[0]->FileList->hasFocus());

    drive.WriteFile("b.txt", "b");
    window.CheckDirMonitor(false);
    EXPECT_TRUE(window.Columns[0]->HeaderButton->StrikeOut);
    EXPECT_EQ(window.Columns[0]->FileList->GetCount(), 1) << "only a forced check reloads";

    window.RequestForcedCheck();
    window.CheckDirMonitor(false);
    EXPECT_FALSE(window.Columns[0]->HeaderButton->StrikeOut);
    EXPECT_EQ(window.Columns[0]->FileList->GetCount(), 2) << "a pending forced check turns the next check forced";
}

// A folder whose parent moved away is gone from the column's path as a deleted one is: the
// timed check marks the column, the forced one lists the nearest folder that is left.
TEST_F(MainWindow, AFolderGoneFromItsPathIsNoticedAsADeletedOne)
{
    struct TCase
    {
        const char* Name;
        std::function<void(TTempDrive&)> TakeAway;
        std::string LeftFolder;
    };
    const std::vector<TCase> cases{
        {"parent moved away",
         [](TTempDrive& drive) { std::filesystem::rename(drive.HostPath("p"), drive.HostPath("q")); }, ""},
        {"folder deleted", [](TTempDrive& drive) { std::filesystem::remove_all(drive.HostPath("p/d")); }, "p"},
    };
    TFakeMountTable mounts;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempDrive drive;
        drive.WriteFile("p/d/a.txt", "a");
        TMainForm& window = StartUp();
        window.show();
        QApplication::setActiveWindow(&window);
        TColumn& column = *window.Columns[0];
        column.LoadDirectory(
            {.ContainerIndex = -1, .Title = drive.Path("p/d/a.txt"), .Type = 1, .TopOffset = 0, .Key = 0});
        window.FocusColumn(0, true);
        ASSERT_TRUE(column.FileList->hasFocus());

        c.TakeAway(drive);
        window.CheckDirMonitor(false);
        EXPECT_TRUE(column.HeaderButton->StrikeOut) << "the timed check";
        EXPECT_EQ(column.ActiveTitle, drive.Path("p/d/a.txt"));

        window.CheckDirMonitor(true);
        EXPECT_EQ(GetParentPath(column.ActiveTitle), IncludeEndBackslash(drive.Path(c.LeftFolder)))
            << "the forced check";
        EXPECT_FALSE(column.HeaderButton->StrikeOut);
        Window.reset();
    }
}

// The program's start shows the window first: the columns list their folders once it has
// painted, and an activation that came before counts only then.
TEST_F(MainWindow, TheProgramsStartLoadsTheColumnsAfterTheFirstPaint)
{
    TMainForm& window = Make();
    window.StartupLoadingColumnsWhenShown();
    TColumn& first = *window.Columns[0];
    EXPECT_EQ(0, first.GetItemCount());
    EXPECT_FALSE(window.StartupDone);
    window.ApplicationEventsActivate();
    EXPECT_FALSE(window.MainTimer->isActive()) << "no timer over columns not yet loaded";

    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(ProcessEventsUntil([&] { return window.StartupDone; }));
    EXPECT_GT(first.GetItemCount(), 0);
    EXPECT_EQ(QGuiApplication::applicationState() == Qt::ApplicationActive, window.MainTimer->isActive());
}

// Closed before its first paint, the window loads its columns first, so the saved
// session is the one the options gave and not empty columns.
TEST_F(MainWindow, ClosingBeforeTheFirstPaintSavesTheLoadedColumns)
{
    TMainForm& window = Make();
    window.StartupLoadingColumnsWhenShown();
    bool canClose = false;
    window.FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_TRUE(window.StartupDone);
    EXPECT_GT(window.Columns[0]->GetItemCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(HostOptions() + "/Quillomber.ini"));
}

// The first activation is once per process; each test runs in a process of its own.
TEST_F(MainWindow, ActivationRequestsAForcedCheckAndStartsTheTimerOnce)
{
    TMainForm& window = StartUp();
    window.ApplicationEventsActivate();
    EXPECT_TRUE(window.MainTimer->isActive());
    EXPECT_TRUE(window.ForceCheckPending);
    EXPECT_EQ(window.windowTitle().toStdString(), "Quillomber - \"Main\"") << "the first tick updates the caption";

    window.MainTimer->stop();
    window.ForceCheckPending = false;
    window.ApplicationEventsActivate();
    EXPECT_FALSE(window.MainTimer->isActive()) << "later activations leave the timer alone";
    EXPECT_TRUE(window.ForceCheckPending);
}

TEST_F(MainWindow, TheBusyCounterNeverGoesBelowZero)
{
    TMainForm& window = StartUp();
    window.EndBusy();
    window.EndBusy();
    EXPECT_EQ(window.BusyCount, 0);
    window.BeginBusy();
    window.BeginBusy();
    window.EndBusy();
    EXPECT_TRUE(window.IsBusy());
}

TEST_F(MainWindow, ColumnFocusClampsTheIndexToTheVisibleColumns)
{
    TMainForm& window = StartUp();
    window.VisibleColumnCount = 3;
    window.Reset(false);
    window.FocusColumn(12, false);
    EXPECT_EQ(window.ActiveColumnIndex, 2);
    window.FocusColumn(-1, false);
    EXPECT_EQ(window.ActiveColumnIndex, 2);
    window.FocusColumn(1, false);
    EXPECT_EQ(window.ActiveColumnIndex, 1);
}

TEST_F(MainWindow, ResetLowersTheActiveColumnAndRefusesAnInvalidColumnCount)
{
    TMainForm& window = StartUp();
    window.ActiveColumnIndex = 9;
    window.Reset(false);
    EXPECT_EQ(window.ActiveColumnIndex, 1);

    window.VisibleColumnCount = 11;
    window.Reset(false);
    EXPECT_EQ(FunStatContext.Description, "Invalid number of columns.");
    EXPECT_TRUE(window.TreePanel->isHidden());
    EXPECT_EQ(window.BusyCount, 0);
}

TEST_F(MainWindow, ColumnsShareTheColumnsAreaByWeight)
{
    TMainForm& window = StartUp();
    window.resize(900, 600);
    window.Columns[0]->WidthAttr = 1;
    window.Columns[1]->WidthAttr = 3;
    window.Reset(false);
    const int32_t inner = window.ColumnsPanel->GetItemsWidth(false);
    EXPECT_EQ(window.Columns[0]->Panel->width(), inner / 4);
    EXPECT_EQ(window.Columns[1]->Panel->x() - window.Columns[0]->Panel->x(), inner / 4);
    EXPECT_EQ(window.Columns[1]->Panel->width(), inner - inner / 4);
    EXPECT_TRUE(window.Columns[2]->Panel->isHidden());
}

// The window is shown only after start-up, so every resize from then on is the user's.
TEST_F(MainWindow, EveryResizeAfterShowingLaysTheWindowOutAgain)
{
    TMainForm& window = StartUp();
    window.show();
    for (const QSize size : {QSize(1000, 700), QSize(640, 480)}) {
        window.resize(size);
        EXPECT_EQ(window.MainPanel->size(), size);
        const TColumn& last = *window.Columns[static_cast<size_t>(window.VisibleColumnCount - 1)];
        EXPECT_EQ(last.Panel->x() + last.Panel->width(), window.ColumnsPanel->width() - window.ColumnsPanel->Border)
            << size.width();
    }
}

// The stored position is the frame's: the title bar stays on the screen, at the first start
// too, and a window comes back where it was closed.
TEST_F(MainWindow, TheStoredPositionPlacesTheWindowsFrame)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const auto frameShown = [this] {
        Window->show();
        return Window->frameGeometry().topLeft();
    };
    StartUp();
    EXPECT_EQ(frameShown(), area.topLeft() + QPoint(5, 5)) << "the first start";
    ASSERT_NE(Window->frameGeometry(), Window->geometry()) << "the platform gives windows a frame";

    std::filesystem::create_directories(HostOptions());
    std::ofstream(HostOptions() + "/Quillomber.ini")
        << "[Main]\r\nXPos=" << area.left() << "\r\nYPos=" << area.top() << "\r\nXSize=500\r\nYSize=300\r\n";
    Window.reset();
    StartUp();
    EXPECT_EQ(frameShown(), area.topLeft());
    EXPECT_EQ(Window->size(), QSize(500, 300));

    Window->move(area.topLeft() + QPoint(40, 50));
    bool canClose = false;
    Window->FormCloseQuery(canClose);
    Window.reset();
    StartUp();
    EXPECT_EQ(frameShown(), area.topLeft() + QPoint(40, 50)) << "closed and opened again";
    EXPECT_EQ(Window->size(), QSize(500, 300));
}

// A stored window that would reach past the bottom and the right of the screen shows whole,
// moved up and left; the options keep what was stored until the user moves the window.
TEST_F(MainWindow, AStoredWindowPastTheScreenShowsWholeAndStaysAsStored)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const std::vector<std::string> stored = {"XPos=" + std::to_string(area.left() + area.width() * 8 / 10),
                                             "YPos=" + std::to_string(area.top() + area.height() * 8 / 10),
                                             "XSize=" + std::to_string(area.width() / 2),
                                             "YSize=" + std::to_string(area.height() / 2)};
    const auto storedBounds = [] {
        std::ifstream ini(HostOptions() + "/Quillomber.ini");
        const std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
        std::vector<std::string> bounds;
        for (const std::string& line : LinesOfSection(text, "Main"))
            if (line.starts_with("XPos=") || line.starts_with("YPos=") || line.starts_with("XSize=") ||
                line.starts_with("YSize="))
                bounds.push_back(line);
        return bounds;
    };
    std::filesystem::create_directories(HostOptions());
    std::string ini = "[Main]\r\n";
    for (const std::string& line : stored)
        ini += line + "\r\n";
    std::ofstream(HostOptions() + "/Quillomber.ini") << ini;
    StartUp();
    // Where the window was put, the frame the platform adds once it shows aside.
    EXPECT_TRUE(area.contains(QRect(Window->pos(), Window->size())));
    Window->show();
    EXPECT_EQ(Window->size(), QSize(area.width() / 2, area.height() / 2));
    bool canClose = false;
    Window->FormCloseQuery(canClose);
    EXPECT_EQ(stored, storedBounds());

    Window->move(Window->pos() + QPoint(-10, -10));
    const QPoint moved = Window->pos();
    Window->FormCloseQuery(canClose);
    EXPECT_EQ((std::vector<std::string>{"XPos=" + std::to_string(moved.x()), "YPos=" + std::to_string(moved.y()),
                                        stored[2], stored[3]}),
              storedBounds());
}

// The list rebuilds its hint for the item under the mouse at every move; the bar shows it
// then, not only when the mouse enters the list.
TEST_F(MainWindow, TheHintBarFollowsTheMouseOverAList)
{
    TTempDrive drive;
    drive.WriteFile("a/one.txt", "1");
    drive.WriteFile("a/two.txt", "2");
    TMainForm& window = StartUp();
    TColumn& column = *window.Columns[0];
    column.LoadDirectory({.ContainerIndex = -1, .Title = drive.Path("a/one.txt"), .Type = 1, .TopOffset = 0, .Key = 0});
    MyTPanel& list = *column.FileList;
    const auto enter = [](QWidget& control) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), control.mapToGlobal(QPointF(1, 1)));
        QCoreApplication::sendEvent(&control, &event);
    };
    const auto moveTo = [&list](QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, list.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&list, &event);
    };
    const auto hintShown = [&window] { return window.HintBarPanel->GetCaption(); };
    struct TCase
    {
        QPoint At;
        std::string Shown;
    };
    const std::vector<TCase> cases{
        {list.GetItemRect(0).center(), "Current file \"" + drive.Path("a/one.txt") + "\""},
        {list.GetItemRect(1).center(), "Current file \"" + drive.Path("a/two.txt") + "\""},
        {QPoint(list.GetItemRect(1).center().x(), list.height() - list.Border - 2), "Column's parent directory"},
        {list.GetItemRect(0).center(), "Current file \"" + drive.Path("a/one.txt") + "\""},
    };
    enter(list);
    for (const TCase& c : cases) {
        moveTo(c.At);
        EXPECT_THAT(hintShown(), testing::StartsWith(c.Shown));
    }

    enter(*window.HintBarPanel);
    EXPECT_THAT(hintShown(), testing::StartsWith("Hint bar."));
    enter(list);
    moveTo(list.GetItemRect(1).center());
    EXPECT_THAT(hintShown(), testing::StartsWith("Current file \"" + drive.Path("a/two.txt") + "\""))
        << "a new visit shows the item under the mouse, not the one of the last visit";
}

TEST_F(MainWindow, TheWindowIsNeverSmallerThan300By200)
{
    TMainForm& window = StartUp();
    window.show();
    window.resize(100, 100);
    EXPECT_EQ(window.width(), 300);
    EXPECT_EQ(window.height(), 200);
}

TEST_F(MainWindow, NoInformationBarShownTakesNoHeight)
{
    TMainForm& window = StartUp();
    ProgramOptions.ShowColumnInfo = ProgramOptions.ShowFileInfo = false;
    ProgramOptions.ShowFileDesc = ProgramOptions.ShowReferenceInfo = false;
    window.Reset(false);
    EXPECT_TRUE(window.InfoBarsPanel->isHidden());
    ProgramOptions.ShowFileInfo = true;
    window.Reset(false);
    EXPECT_FALSE(window.InfoBarsPanel->isHidden());
    EXPECT_EQ(window.InfoBarsPanel->y() + window.InfoBarsPanel->height(), window.HintBarPanel->y());
}

TEST_F(MainWindow, ConvertsPicturesForTheColumnsWhileItLives)
{
    TTempDrive drive{'T'};
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(drive.HostPath("photo.png"))));
    Make();
    TToolServices& tools = TSeam<TToolServices>::Get();
    std::string extension;
    std::string encoder;
    ASSERT_TRUE(tools.GetPictureConverterID("BMP", extension, encoder));
    tools.ConvertPicture(drive.Path("photo.png"), drive.Path("wall.png"), true, extension, encoder, 1, 80, 80, true,
                         true, false, false, 0);
    EXPECT_EQ(QSize(80, 53), QImage(QString::fromStdString(drive.HostPath("wall.bmp"))).size());
    Window.reset();
    EXPECT_FALSE(TSeam<TToolServices>::Get().GetPictureConverterID("BMP", extension, encoder));
}

} // namespace
