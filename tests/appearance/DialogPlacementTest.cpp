#include "appearance/AboutForm.h"
#include "appearance/OptionsForm.h"
#include "appearance/SkinForm.h"

#include "core/forms/FormPlacement.h"
#include "core/settings/ProgramOptions.h"

#include "support/FakeOptionsMainWindow.h"
#include "support/TestSupport.h"
#include "support/WholeOnScreen.h"

#include <QDialog>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The appearance dialogs, each opened as the user opens it.
class AppearanceDialogPlacement : public testing::Test
{
protected:
    AppearanceDialogPlacement() { ProgramOptions = TProgramOptions(); }
    ~AppearanceDialogPlacement() override { ProgramOptions = TProgramOptions(); }

    struct TRow
    {
        const char* Caption;
        std::function<void()> Open;
    };

    std::vector<TRow> Rows()
    {
        return {
            {"Skin options", [this] { Skin.Dialog(); }},
            {"Program options", [this] { Options.Dialog(); }},
            {"About", [this] { About.Dialog(); }},
        };
    }

    TTempDrive Drive{'Q'};
    TFakeOptionsMainWindow Window;
    TSkinForm Skin;
    TOptionsForm Options;
    TAboutForm About;
};

// Whatever the fonts make of the dialogs on the test screen, each opens whole inside its
// work area with every button in reach; on a screen as small as 800 x 600 at twice the
// scale its contents scroll, and on a large one it has its designed size back.
TEST_F(AppearanceDialogPlacement, EachDialogOpensWholeOnTheScreenWithEveryButtonInReach)
{
    const QRect work = TestScreenWorkArea();
    const QRect tiny(0, 0, 400, 300);
    for (const TRow& row : Rows()) {
        SCOPED_TRACE(row.Caption);
        // The platform tells a window's frame once the window was made: the dialog opens again.
        TModalScript script;
        script.Expect(row.Caption, QDialog::Rejected, [](const TModalRequest& request) {
            request.Dialog->show();
            request.Dialog->hide();
        });
        row.Open();
        script.Expect(row.Caption, QDialog::Rejected, [&](const TModalRequest& request) {
            QDialog& form = *request.Dialog;
            form.show();
            EXPECT_TRUE(work.contains(form.frameGeometry()));
            EXPECT_EQ(std::vector<std::string>(), ButtonsOutOfReach(form));

            const QSize designed = form.size();
            FitIntoWorkArea(form, tiny);
            EXPECT_LE(form.frameGeometry().width(), tiny.width());
            EXPECT_LE(form.frameGeometry().height(), tiny.height());
            EXPECT_EQ(std::vector<std::string>(), ButtonsOutOfReach(form));

            FitIntoWorkArea(form, QRect(0, 0, 4000, 3000));
            EXPECT_EQ(nullptr, form.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly));
            EXPECT_GE(form.width(), std::min(designed.width(), work.width()));
            form.hide();
        });
        row.Open();
    }
}

} // namespace
