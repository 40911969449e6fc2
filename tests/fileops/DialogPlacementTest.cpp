#include "fileops/CopyAsForm.h"
#include "fileops/FileForm.h"
#include "fileops/LocateFileForm.h"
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

    // Where the dialog stood, centre to centre, from the main window's centre when it was
    // asked to show under its caption.
    QPoint Offset(const std::string& caption, const std::function<void()>& open)
    {
        QPoint offset(-9999, -9999);
        TModalScript script;
        script.Expect(caption, IDCANCEL, [&](const TModalRequest& request) {
            offset = request.Dialog->frameGeometry().center() - MainWindow.frameGeometry().center();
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

// The work areas of 1280 x 800 at one and a half times the scale, and of 800 x 600 at one and
// a half and twice the scale. Each dialog fits whole with every button in reach, and has its
// designed size back on a larger screen.
TEST(DialogFitting, TheFileDialogsFitSmallScreensWithEveryButtonInReach)
{
    const QRect areas[] = {{0, 0, 853, 533}, {0, 0, 533, 400}, {0, 0, 400, 300}};
    std::vector<std::unique_ptr<QDialog>> forms;
    forms.push_back(std::make_unique<TSearchFileForm>());
    forms.push_back(std::make_unique<TOverwriteForm>());
    forms.push_back(std::make_unique<TFileForm>());
    forms.push_back(std::make_unique<TMultiRenameItemForm>());
    forms.push_back(std::make_unique<TCopyAsForm>());
    for (const std::unique_ptr<QDialog>& form : forms) {
        SCOPED_TRACE(form->windowTitle().toStdString());
        const QSize designed = form->size();
        // The platform tells a window's frame once the window was made.
        form->show();
        form->hide();
        for (const QRect& area : areas) {
            SCOPED_TRACE(area.width());
            FitIntoWorkArea(*form, area);
            form->show();
            EXPECT_LE(form->frameGeometry().width(), area.width());
            EXPECT_LE(form->frameGeometry().height(), area.height());
            EXPECT_EQ(std::vector<std::string>(), ButtonsOutOfReach(*form));
            form->hide();
        }
        FitIntoWorkArea(*form, QRect(0, 0, 4000, 3000));
        EXPECT_EQ(nullptr, form->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly));
        EXPECT_EQ(designed, form->size());
    }
}

} // namespace
