#include "appearance/AboutForm.h"
#include "appearance/OptionsForm.h"
#include "appearance/SkinForm.h"
#include "appearance/WizardForm.h"

#include "core/forms/FormPlacement.h"
#include "core/settings/ProgramOptions.h"

#include "support/FakeOptionsMainWindow.h"
#include "support/TestSupport.h"
#include "support/WholeOnScreen.h"

#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The appearance dialogs, each opened as the user opens it over a main window framed by the
// window manager.
class AppearanceDialogPlacement : public testing::Test
{
protected:
    AppearanceDialogPlacement()
    {
        ProgramOptions = TProgramOptions();
        MainWindow.setGeometry(TestScreenWorkArea().adjusted(40, 40, -40, -40));
        MainWindow.show();
        SetDialogsMainWindow(&MainWindow);
    }
    ~AppearanceDialogPlacement() override
    {
        SetDialogsMainWindow(nullptr);
        ProgramOptions = TProgramOptions();
    }

    struct TRow
    {
        const char* Caption;
        std::function<void()> Open;
        std::vector<std::string> Answers;
    };

    std::vector<TRow> Rows()
    {
        std::vector<std::string> checked;
        return {
            {"Skin options", [this] { Skin.Dialog(); }, {"&Okay"}},
            {"Program options", [this] { Options.Dialog(); }, {"&Okay", "&Cancel", "&Help"}},
            {"About", [this] { About.Dialog(); }, {"&Okay"}},
            {"Configuration and help wizard",
             [checked]() mutable { WizardFormDialog(0, checked); },
             {"&Previous step", "&Next step", "&Okay", "&Cancel", "&Help"}},
        };
    }

    QWidget MainWindow;
    TTempDrive Drive{'Q'};
    TFakeOptionsMainWindow Window;
    TSkinForm Skin;
    TOptionsForm Options;
    TAboutForm About;
};

// Whatever the fonts make of the dialogs on the test screen, each opens whole inside its work
// area at its first showing with its answers in view; on screens as small as 1024 x 768 at one
// and a half times the scale and 800 x 600 at twice the scale its contents scroll below
// answers that stay in view, and on a large one it has its designed size back.
TEST_F(AppearanceDialogPlacement, EachDialogOpensWholeOnTheScreenWithItsAnswersInView)
{
    const QRect work = TestScreenWorkArea();
    const QRect screen1024(0, 0, 683, 512);
    const QRect smallAreas[] = {WorkAreaAtRatio(screen1024, screen1024, 1.5), {0, 0, 400, 300}};
    for (const TRow& row : Rows()) {
        SCOPED_TRACE(row.Caption);
        TModalScript script;
        script.Expect(row.Caption, QDialog::Rejected, [&](const TModalRequest& request) {
            QDialog& form = *request.Dialog;
            form.show();
            EXPECT_TRUE(work.contains(form.frameGeometry()));
            EXPECT_EQ(std::vector<std::string>(), ButtonsOutOfView(form, row.Answers));
            form.hide();

            const QSize designed = form.size();
            for (const QRect& area : smallAreas)
                ExpectFitsWithAnswersInView(form, area, row.Answers);

            FitIntoWorkArea(form, QRect(0, 0, 4000, 3000));
            EXPECT_EQ(nullptr, form.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly));
            EXPECT_GE(form.width(), std::min(designed.width(), work.width()));
        });
        row.Open();
    }
}

// On 800 x 600 at one, one and a half and twice the scale the wizard's first paragraph wraps
// to the width it is shown at: its page scrolls down at most, never sideways.
TEST_F(AppearanceDialogPlacement, TheWizardsParagraphWrapsToTheWidthItIsShownAt)
{
    for (const QRect& area : {QRect(0, 0, 800, 600), QRect(0, 0, 533, 400), QRect(0, 0, 400, 300)}) {
        SCOPED_TRACE(area.width());
        TWizardForm form;
        FitIntoWorkArea(form, area);
        form.show();
        if (const auto* scroll = form.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)) {
            EXPECT_EQ(0, scroll->horizontalScrollBar()->maximum());
        }
        for (const QLabel* paragraph : form.findChildren<QLabel*>()) {
            if (paragraph->isVisible() && paragraph->wordWrap()) {
                EXPECT_LE(paragraph->mapTo(&form, QPoint(paragraph->width(), 0)).x(), form.width());
            }
        }
        form.hide();
    }
}

} // namespace
