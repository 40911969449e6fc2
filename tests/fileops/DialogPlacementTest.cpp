#include "fileops/CopyAsForm.h"
#include "fileops/FileForm.h"
#include "fileops/LocateFileForm.h"
#include "fileops/ManualRunForm.h"
#include "fileops/MultiRenameItemForm.h"
#include "fileops/NewFileForm.h"
#include "fileops/OverwriteForm.h"
#include "fileops/RenameForm.h"
#include "fileops/SearchFileForm.h"
#include "fileops/SelectionForm.h"

#include "columns/ColumnTestSupport.h"

#include "core/forms/FormPlacement.h"

#include "support/WholeOnScreen.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A main window away from the screen's centre while another window is active (the column's,
// as another program's is when files are dropped), and a column listing folder "d" of
// drive T:, focused on x.txt.
class DialogPlacementTest : public ColumnTest
{
protected:
    DialogPlacementTest()
    {
        MainWindow.setGeometry(230, 130, 540, 420);
        SetDialogsMainWindow(&MainWindow);
        MakeFile("d/x.txt", 5);
        Open(Column, Drive.Path("d\\x.txt"));
    }
    ~DialogPlacementTest() override { SetDialogsMainWindow(nullptr); }

    // Where the dialog stood with its frame, centre to centre, from the main window's centre
    // when it was asked to show under its caption.
    QPoint Offset(const std::string& caption, const std::function<void()>& open)
    {
        QPoint offset(-9999, -9999);
        TModalScript script;
        script.Expect(caption, IDCANCEL, [&](const TModalRequest& request) {
            request.Dialog->show();
            offset = request.Dialog->frameGeometry().center() - MainWindow.frameGeometry().center();
            request.Dialog->hide();
        });
        open();
        return offset;
    }

    QWidget MainWindow;
    TColumn& Column = MakeColumn();
};

TEST_F(DialogPlacementTest, EachDialogOpensCentredOnTheMainWindow)
{
    ASSERT_NE(&MainWindow, QApplication::activeWindow());
    TNewFileForm newFile;
    TSelectionForm selection;
    TLocateFileForm locate;
    TRenameForm rename;
    TCopyAsForm copyAs;
    TFileForm fileForm;
    struct TRow
    {
        const char* Caption;
        std::function<void()> Open;
    };
    const TRow rows[] = {
        {"New file", [&] { newFile.Dialog(Drive.Path("d\\"), nfkFile); }},
        {"Select", [&] { selection.Dialog(Column, true); }},
        {"Locate file", [&] { locate.Dialog(Column); }},
        {"Rename file", [&] { rename.Dialog(Column, false, nullptr); }},
        {"Copy as", [&] { copyAs.Dialog(Drive.Path("d\\x.txt"), Drive.Path("d\\"), "x.txt", false, false, false); }},
        {"Copy (from drop)",
         [&] {
             fileForm.Dialog(true, "Copy", Column, nullptr, Column.FileList->FocusIndex, Drive.Path("d\\"),
                             Drive.Path("e\\"), "", false, true);
         }},
        {"Move",
         [&] {
             fileForm.Dialog(true, "Move", Column, nullptr, Column.FileList->FocusIndex, Drive.Path("d\\"),
                             Drive.Path("e\\"), "", false, false);
         }},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Caption);
        const QPoint offset = Offset(row.Caption, row.Open);
        EXPECT_LE(std::abs(offset.x()), 1) << offset.x();
        EXPECT_LE(std::abs(offset.y()), 1) << offset.y();
    }
}

// A main window shown framed by the window manager, over which the dialogs open.
class DialogFitting : public testing::Test
{
protected:
    DialogFitting()
    {
        MainWindow.setGeometry(TestScreenWorkArea().adjusted(40, 40, -40, -40));
        MainWindow.show();
        SetDialogsMainWindow(&MainWindow);
    }
    ~DialogFitting() override { SetDialogsMainWindow(nullptr); }

    QWidget MainWindow;
};

// The work areas of 1280 x 800 and of 1024 x 768 at one and a half times the scale, and of
// 800 x 600 at one, one and a half and twice the scale, below a main window framed by the
// window manager. Each dialog, showing for the first time, lies whole inside with its frame,
// its answers in view wherever its contents scroll, and has its designed size back on a
// larger screen.
TEST_F(DialogFitting, TheFileDialogsFitSmallScreensWithTheirAnswersInView)
{
    const QRect screen1024(0, 0, 683, 512);
    const QRect areas[] = {{0, 0, 853, 533},
                           WorkAreaAtRatio(screen1024, screen1024, 1.5),
                           {0, 0, 800, 600},
                           {0, 0, 533, 400},
                           {0, 0, 400, 300}};
    struct TRow
    {
        std::unique_ptr<QDialog> Form;
        std::vector<std::string> Answers;
    };
    TRow rows[] = {
        {std::make_unique<TSearchFileForm>(), {"&Search names", "Search co&ntent", "S&top", "&Cancel"}},
        {std::make_unique<TOverwriteForm>(), {"Over&write this", "Overwrite all &older", "&Abort", "&Help"}},
        {std::make_unique<TFileForm>(), {"&Okay", "O&kay (no errors)", "&Cancel", "&Help", "Options", "Convert"}},
        {std::make_unique<TMultiRenameItemForm>(), {"Pre&view", "&Rename", "&Cancel"}},
        {std::make_unique<TCopyAsForm>(), {"Copy as", "&Cancel"}},
        {std::make_unique<TRenameForm>(), {"&Rename", "&Cancel"}},
        {std::make_unique<TManualRunForm>(), {"&Run", "R&un (no parameters)", "&Cancel", "&Help"}},
        {std::make_unique<TNewFileForm>(), {"&New", "&Cancel"}},
        {std::make_unique<TSelectionForm>(), {"&Okay", "&Cancel", "&Help"}},
        {std::make_unique<TLocateFileForm>(), {"Locate &next", "Locate &previous", "Locate by &index", "&Cancel"}},
    };
    for (TRow& row : rows) {
        QDialog& form = *row.Form;
        SCOPED_TRACE(form.windowTitle().toStdString());
        const QSize designed = form.size();
        for (const QRect& area : areas)
            ExpectFitsWithAnswersInView(form, area, row.Answers);
        FitIntoWorkArea(form, QRect(0, 0, 4000, 3000));
        EXPECT_EQ(nullptr, form.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly));
        EXPECT_EQ(designed, form.size());
    }
}

// On 1024 x 768 at one and a half times the scale "Search file" scrolls down only: its page
// needs no more width than its controls take.
TEST_F(DialogFitting, SearchFileOn1024x768AtOneAndAHalfScrollsDownOnly)
{
    const QRect screen(0, 0, 683, 512);
    TSearchFileForm form;
    FitIntoWorkArea(form, WorkAreaAtRatio(screen, screen, 1.5));
    form.show();
    const auto* area = form.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(nullptr, area);
    EXPECT_EQ(0, area->horizontalScrollBar()->maximum());
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    form.hide();
}

// On 800 x 600 at one and a half times the scale, the overwrite question is narrower than
// designed without scrolling: its paths give way to an ellipsis, each line inside its label,
// and two folders that differ only at their ends still read apart.
TEST_F(DialogFitting, TheOverwriteQuestionElidesItsPathsFurtherBeforeItScrolls)
{
    TOverwriteForm form;
    const QString parent = "C:\\tmp\\x\\a_very_long_folder_name_for_testing_elision_number_";
    form.SourceSide.DirectoryLabel->SetPath(parent + "one\\");
    form.DestSide.DirectoryLabel->SetPath(parent + "two\\");
    FitIntoWorkArea(form, QRect(0, 0, 533, 400));
    form.show();
    EXPECT_EQ(nullptr, form.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly));
    EXPECT_LE(form.frameGeometry().width(), 533);
    const TPathLabel& source = *form.SourceSide.DirectoryLabel;
    const TPathLabel& destination = *form.DestSide.DirectoryLabel;
    EXPECT_NE(source.text(), destination.text());
    for (const TPathLabel* label : {&source, &destination})
        for (const QString& line : label->text().split('\n'))
            EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->width()) << line.toStdString();
    EXPECT_EQ(std::vector<std::string>(), ButtonsOutOfView(form, {"Over&write this", "&Help"}));
    form.hide();
}

} // namespace
