#include "core/forms/FormPlacement.h"
#include "core/forms/ModalSeam.h"

#include "support/TestSupport.h"
#include "support/WholeOnScreen.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Frames over areas of a 1000 x 800 work area starting at (0, 20), or of no known one.
TEST(FormPlacement, AFrameIsCentredOnTheAreaAndKeptInsideTheWorkArea)
{
    const QRect work(0, 20, 1000, 800);
    struct TRow
    {
        const char* Name;
        QSize Frame;
        QRect Area;
        QRect WorkArea;
        QPoint TopLeft;
    };
    const TRow rows[] = {
        {"centred", {200, 100}, {300, 200, 400, 300}, work, {400, 300}},
        {"odd difference rounds toward the area's start", {201, 101}, {300, 200, 400, 300}, work, {399, 299}},
        {"area partly off the left and top", {200, 100}, {-300, -200, 400, 300}, work, {0, 20}},
        {"area partly off the right and bottom", {200, 100}, {900, 700, 400, 300}, work, {800, 720}},
        {"frame larger than the work area keeps its top-left inside", {1200, 900}, work, work, {0, 20}},
        {"no work area known", {200, 100}, {-300, -200, 400, 300}, QRect(), {-200, -100}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.TopLeft, CentredFramePosition(row.Frame, row.Area, row.WorkArea));
    }
}

TEST(FormPlacement, AFrameIsMovedAndCutWholeIntoTheWorkArea)
{
    const QRect work(10, 20, 1000, 800);
    struct TRow
    {
        const char* Name;
        QRect Frame;
        QRect WorkArea;
        QRect Inside;
    };
    const TRow rows[] = {
        {"inside stays", {100, 100, 300, 200}, work, {100, 100, 300, 200}},
        {"bottom off the work area moves up", {100, 700, 300, 200}, work, {100, 620, 300, 200}},
        {"right off the work area moves left", {900, 100, 300, 200}, work, {710, 100, 300, 200}},
        {"left and top off the work area move in", {-50, 0, 300, 200}, work, {10, 20, 300, 200}},
        {"too tall: cut and moved to the top", {100, 300, 300, 900}, work, {100, 20, 300, 800}},
        {"too wide and too tall: the work area", {-100, 900, 1200, 900}, work, work},
        {"no work area known", {-100, 900, 1200, 900}, QRect(), {-100, 900, 1200, 900}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Inside, FrameInsideWorkArea(row.Frame, row.WorkArea));
    }
}

TEST(FormPlacement, AWorkAreaAtAFractionalRatioLosesTheEdgesThatRoundingCanMove)
{
    const QRect screen(0, 0, 683, 512);
    struct TRow
    {
        const char* Name;
        QRect WorkArea;
        qreal Ratio;
        QRect Inside;
    };
    const TRow rows[] = {
        {"whole ratio: as it is", screen, 2, screen},
        {"the screen's own corner stays, its far edges come in", screen, 1.5, {0, 0, 682, 511}},
        {"a panel above: its edge comes in too", {0, 20, 683, 492}, 1.5, {0, 21, 682, 490}},
        {"no work area", QRect(), 1.5, QRect()},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Inside, WorkAreaAtRatio(row.WorkArea, screen, row.Ratio));
    }
}

// Screens of whole device pixels at fractional ratios, their logical sizes rounded as Qt
// rounds them: a window anywhere in the work area at any size that stays in it, its place
// and size rounded to device pixels, ends on the screen.
TEST(FormPlacement, AWindowInsideTheWorkAreaAtAFractionalRatioEndsOnTheScreen)
{
    for (const qreal ratio : {1.25, 1.5, 1.75, 2.5})
        for (const int device : {600, 768, 800, 1024, 1366}) {
            const int logical = qRound(device / ratio);
            const QRect area = WorkAreaAtRatio(QRect(0, 0, logical, logical), QRect(0, 0, logical, logical), ratio);
            int farthest = 0;
            for (int start = 0; start < area.width(); ++start)
                for (int length = 1; start + length <= area.width(); ++length)
                    farthest = std::max(farthest, qRound(start * ratio) + qRound(length * ratio));
            EXPECT_LE(farthest, device) << device << " device pixels at " << ratio;
        }
}

// Room 800 x 600, scroll bars 15 wide.
TEST(FormPlacement, AClientSizeKeepsItsDesignShrinksOrScrollsToFitTheRoom)
{
    const QSize room(800, 600);
    struct TRow
    {
        const char* Name;
        QSize Designed;
        QSize Least;
        TClientFit Fit;
    };
    const TRow rows[] = {
        {"designed size fits", {800, 600}, {800, 600}, {{800, 600}, false}},
        {"shrinks as far as its least size allows", {1000, 700}, {500, 600}, {{800, 600}, false}},
        {"shrinks one side only", {640, 700}, {300, 200}, {{640, 600}, false}},
        {"too wide: scrolls sideways, taller by a bar", {844, 500}, {844, 500}, {{800, 515}, true}},
        {"too tall: scrolls down, wider by a bar", {672, 640}, {672, 640}, {{687, 600}, true}},
        {"too tall and the bar leaves no room across: scrolls both ways", {790, 640}, {790, 640}, {{800, 600}, true}},
        {"too large both ways", {1200, 900}, {1200, 900}, {{800, 600}, true}},
        {"resizable: the least size scrolls, its designed height holds the bar",
         {900, 500},
         {850, 400},
         {{800, 500}, true}},
        {"resizable: the least size scrolls, taller by a bar", {900, 400}, {850, 400}, {{800, 415}, true}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const TClientFit fit = FitClientSize(row.Designed, row.Least, room, 15);
        EXPECT_EQ(row.Fit.Size, fit.Size);
        EXPECT_EQ(row.Fit.Scrolls, fit.Scrolls);
    }
}

// The widgets in the form's tab order.
std::vector<QWidget*> FocusChain(QWidget& form)
{
    std::vector<QWidget*> chain;
    for (QWidget* widget = form.nextInFocusChain(); widget != &form; widget = widget->nextInFocusChain())
        chain.push_back(widget);
    return chain;
}

// A dialog of fixed size whose controls stand where it puts them, its focus on the second
// edit, its tab order not its creation order.
class TFixedDialog : public QDialog
{
public:
    explicit TFixedDialog(const QSize& size)
    {
        setFixedSize(size);
        First = new QLineEdit(this);
        First->setGeometry(10, 10, 100, 22);
        Second = new QLineEdit(this);
        Second->setGeometry(10, 40, 100, 22);
        Hidden = new QLineEdit(this);
        Hidden->hide();
        Okay = new QPushButton("&Okay", this);
        Okay->setGeometry(size.width() - 90, size.height() - 35, 80, 25);
        setTabOrder(Okay, Second);
        setTabOrder(Second, First);
        Second->setFocus();
    }

    QLineEdit* First;
    QLineEdit* Second;
    QLineEdit* Hidden;
    QPushButton* Okay;
};

TEST(FormPlacement, AFixedDialogLargerThanTheWorkAreaScrollsItsControlsUntilItFits)
{
    const QRect small(0, 0, 400, 300);
    TFixedDialog form({600, 500});
    const std::vector<QWidget*> tabOrder = FocusChain(form);
    FitIntoWorkArea(form, small);

    EXPECT_TRUE(small.contains(QRect(QPoint(0, 0), form.frameGeometry().size())));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    QScrollArea* area = FitScrollArea(form);
    ASSERT_NE(nullptr, area);
    EXPECT_TRUE(area->isAncestorOf(form.Okay));
    EXPECT_EQ(QRect(10, 40, 100, 22), form.Second->geometry());
    EXPECT_FALSE(form.Hidden->isVisibleTo(&form));
    EXPECT_TRUE(form.Okay->isVisibleTo(&form));
    EXPECT_EQ(form.Second, form.focusWidget());
    std::vector<QWidget*> wrapped = FocusChain(form);
    std::erase_if(wrapped, [&](QWidget* widget) { return std::ranges::find(tabOrder, widget) == tabOrder.end(); });
    EXPECT_EQ(tabOrder, wrapped);
    form.show();
    EXPECT_EQ(std::vector<std::string>(), ButtonsOutOfReach(form));
    form.hide();

    FitIntoWorkArea(form, QRect(0, 0, 1000, 800));
    EXPECT_EQ(nullptr, FitScrollArea(form));
    EXPECT_EQ(&form, form.Okay->parentWidget());
    EXPECT_EQ(QSize(600, 500), form.size());
    EXPECT_EQ(form.size(), form.maximumSize());
    EXPECT_EQ(QRect(510, 465, 80, 25), form.Okay->geometry());
    EXPECT_FALSE(form.Hidden->isVisibleTo(&form));
    EXPECT_TRUE(form.Okay->isVisibleTo(&form));
    EXPECT_EQ(tabOrder, FocusChain(form));
    EXPECT_EQ(form.Second, form.focusWidget());
}

TEST(FormPlacement, ASizeTheDialogSetsWhileItScrollsIsItsDesignTheNextTime)
{
    TFixedDialog form({600, 500});
    FitIntoWorkArea(form, QRect(0, 0, 400, 300));
    ASSERT_NE(nullptr, FitScrollArea(form));
    form.setFixedSize(380, 280);

    FitIntoWorkArea(form, QRect(0, 0, 400, 300));
    EXPECT_EQ(nullptr, FitScrollArea(form));
    EXPECT_EQ(QSize(380, 280), form.size());
    EXPECT_EQ(&form, form.First->parentWidget());
}

// A dialog laid out by its layout around a control that needs the least size, its button
// at the right.
class TLaidOutDialog : public QDialog
{
public:
    explicit TLaidOutDialog(const QSize& least)
    {
        auto* layout = new QVBoxLayout(this);
        Wide = new QLineEdit(this);
        Wide->setMinimumSize(least);
        layout->addWidget(Wide);
        Okay = new QPushButton("&Okay", this);
        layout->addWidget(Okay, 0, Qt::AlignRight);
    }

    QLineEdit* Wide;
    QPushButton* Okay;
};

TEST(FormPlacement, ALaidOutDialogShrinksAsFarAsItsLayoutAllowsThenScrolls)
{
    const QRect small(0, 0, 400, 300);
    TLaidOutDialog narrow({100, 20});
    narrow.resize(700, 500);
    FitIntoWorkArea(narrow, small);
    EXPECT_EQ(nullptr, FitScrollArea(narrow));
    EXPECT_EQ(QSize(400, 300), narrow.frameGeometry().size());

    TLaidOutDialog wide({900, 20});
    FitIntoWorkArea(wide, small);
    QScrollArea* area = FitScrollArea(wide);
    ASSERT_NE(nullptr, area);
    EXPECT_TRUE(small.contains(QRect(QPoint(0, 0), wide.frameGeometry().size())));
    EXPECT_TRUE(area->widget()->layout()->indexOf(wide.Okay) >= 0);
    wide.show();
    EXPECT_GE(wide.Wide->width(), 900);
    EXPECT_EQ(std::vector<std::string>(), ButtonsOutOfReach(wide));
    wide.hide();

    FitIntoWorkArea(wide, QRect(0, 0, 2000, 1000));
    EXPECT_EQ(nullptr, FitScrollArea(wide));
    EXPECT_TRUE(wide.layout()->indexOf(wide.Okay) >= 0);
    EXPECT_EQ(&wide, wide.Okay->parentWidget());
}

TEST(FormPlacement, AResizableDialogThatLaysItselfOutKeepsItsMinimumAndHasItsSizeBackOnALargerScreen)
{
    QDialog form;
    form.setMinimumSize(450, 300);
    form.resize(708, 534);
    FitIntoWorkArea(form, QRect(0, 0, 400, 300));
    EXPECT_EQ(nullptr, FitScrollArea(form));
    EXPECT_EQ(QSize(450, 300), form.size());
    EXPECT_EQ(QSize(450, 300), form.minimumSize());

    FitIntoWorkArea(form, QRect(0, 0, 1000, 800));
    EXPECT_EQ(QSize(708, 534), form.size());
    EXPECT_EQ(QSize(450, 300), form.minimumSize());
}

// A dialog of fixed size laid out by its layout, which needs less: on a smaller screen it
// shrinks below its fixed size, and on a larger one its size is fixed again.
TEST(FormPlacement, AMinimumThatFittingLoweredIsRestoredOnALargerScreen)
{
    TLaidOutDialog form({200, 20});
    form.setFixedSize(600, 400);
    FitIntoWorkArea(form, QRect(0, 0, 500, 350));
    EXPECT_EQ(nullptr, FitScrollArea(form));
    EXPECT_EQ(QSize(500, 350), form.size());
    EXPECT_EQ(QSize(500, 350), form.minimumSize());

    FitIntoWorkArea(form, QRect(0, 0, 1000, 800));
    EXPECT_EQ(QSize(600, 400), form.size());
    EXPECT_EQ(QSize(600, 400), form.minimumSize());
    EXPECT_EQ(QSize(600, 400), form.maximumSize());
}

// With larger fonts a layout can need more than the fixed size it was designed at: the form
// grows to what its layout needs, and keeps its fixed size where that is no more.
TEST(FormPlacement, AFixedDialogGrowsToWhatItsLayoutNeeds)
{
    TLaidOutDialog form({200, 500});
    form.setFixedSize(600, 400);
    FitIntoWorkArea(form, QRect(0, 0, 1000, 800));
    EXPECT_EQ(nullptr, FitScrollArea(form));
    EXPECT_EQ(600, form.width());
    EXPECT_GE(form.height(), 500);
    EXPECT_EQ(form.minimumSize(), form.maximumSize());

    form.Wide->setMinimumSize(200, 20);
    FitIntoWorkArea(form, QRect(0, 0, 1000, 800));
    EXPECT_EQ(QSize(600, 400), form.size());
}

TEST(FormPlacement, ADialogCentredOnTheMainWindowLiesInsideTheWorkArea)
{
    const QRect work = TestScreenWorkArea();
    QWidget window;
    window.setGeometry(work.right() - 100, work.bottom() - 100, 400, 300);
    SetDialogsMainWindow(&window);
    TFixedDialog form(work.size() + QSize(200, 100));
    CentreOnMainWindow(form);
    SetDialogsMainWindow(nullptr);
    EXPECT_TRUE(work.contains(form.frameGeometry()));
    EXPECT_NE(nullptr, FitScrollArea(form));
}

// The main window shows framed; a dialog that never showed has no frame yet. Fitted with the
// main window's frame, it shows whole in the work area the first time: as large as the
// work area, or near its bottom edge.
TEST(FormPlacement, ADialogShowingForTheFirstTimeFitsWithTheFrameItWillHave)
{
    const QRect work = TestScreenWorkArea();
    QWidget window;
    window.setGeometry(work.left() + 20, work.bottom() - 120, 300, 100);
    window.show();
    ASSERT_NE(window.frameGeometry(), window.geometry()) << "the platform frames a shown window";
    SetDialogsMainWindow(&window);
    TFixedDialog large(work.size() + QSize(200, 100));
    TFixedDialog tall({300, work.height() - 1});
    for (QDialog* form : std::initializer_list<QDialog*>{&large, &tall}) {
        ASSERT_EQ(form->frameGeometry(), form->geometry());
        CentreOnMainWindow(*form);
        form->show();
        EXPECT_TRUE(work.contains(form->frameGeometry())) << form->width() << " x " << form->height();
        form->hide();
    }
    SetDialogsMainWindow(nullptr);
}

// The first window of all has no frame to learn from: kept bounds as large as the work area
// are fitted as if it had none, and fitted again once it shows framed.
TEST(FormPlacement, AWindowFittedBeforeAnyFrameWasKnownIsFittedAgainOnceItShowsFramed)
{
    const QRect work = TestScreenWorkArea();
    QWidget form;
    form.setGeometry(work);
    TKeptBounds bounds;
    bounds.Fit(form);
    ASSERT_EQ(work.size(), form.size()) << "no frame is known yet";
    form.show();
    QCoreApplication::processEvents();
    EXPECT_NE(form.frameGeometry(), form.geometry());
    EXPECT_TRUE(work.contains(form.frameGeometry()));
    EXPECT_EQ(work, bounds.BoundsToStore(form)) << "the bounds to keep are still those read";
}

// A dialog of fixed size with its own places, its button row between the parts above and
// below, as "Search file" has it.
class TRowDialog : public QDialog
{
public:
    TRowDialog()
    {
        setFixedSize(600, 500);
        Top = new QLineEdit(this);
        Top->setGeometry(10, 10, 580, 22);
        Okay = AddButton("&Okay", 10);
        Cancel = AddButton("&Cancel", 100);
        Help = AddButton("&Help", 190);
        Below = new QLineEdit(this);
        Below->setGeometry(10, 332, 580, 22);
        SetButtonRow(*this, {Okay, Cancel, Help});
    }

    QPushButton* AddButton(const char* caption, int left)
    {
        auto* button = new QPushButton(caption, this);
        button->setGeometry(left, 300, 80, 25);
        return button;
    }

    QLineEdit* Top;
    QPushButton* Okay;
    QPushButton* Cancel;
    QPushButton* Help;
    QLineEdit* Below;
};

// Whatever way the page scrolls, the row stays in view below it, in lines where it is narrow;
// the page closes up where the row stood; on a larger screen the form is as designed.
TEST(FormPlacement, AScrolledFormKeepsItsButtonRowInViewAndGetsItBackWhereItStood)
{
    const std::vector<std::string> row = {"&Okay", "&Cancel", "&Help"};
    TRowDialog form;
    const std::vector<QWidget*> tabOrder = FocusChain(form);
    for (const QRect& small : {QRect(0, 0, 400, 300), QRect(0, 0, 150, 300)}) {
        SCOPED_TRACE(small.width());
        FitIntoWorkArea(form, small);
        QScrollArea* area = FitScrollArea(form);
        ASSERT_NE(nullptr, area);
        EXPECT_FALSE(area->isAncestorOf(form.Okay));
        EXPECT_EQ(300, form.Below->y()) << "the row's band is closed up";
        std::vector<QWidget*> wrapped = FocusChain(form);
        std::erase_if(wrapped, [&](QWidget* widget) { return std::ranges::find(tabOrder, widget) == tabOrder.end(); });
        EXPECT_EQ(tabOrder, wrapped);
        form.show();
        EXPECT_LE(form.width(), small.width());
        EXPECT_EQ(std::vector<std::string>(), ButtonsOutOfView(form, row));
        form.hide();
    }

    FitIntoWorkArea(form, QRect(0, 0, 1000, 800));
    EXPECT_EQ(nullptr, FitScrollArea(form));
    EXPECT_EQ(QSize(600, 500), form.size());
    EXPECT_EQ(&form, form.Okay->parentWidget());
    EXPECT_EQ(QRect(100, 300, 80, 25), form.Cancel->geometry());
    EXPECT_EQ(332, form.Below->y());
    EXPECT_EQ(tabOrder, FocusChain(form));
}

// A dialog of fixed size laid out by its layouts: a paragraph that wraps, and a row of
// buttons at both sides.
class TParagraphDialog : public QDialog
{
public:
    TParagraphDialog()
    {
        auto* layout = new QVBoxLayout(this);
        Paragraph = new QLabel(QString("A paragraph that wraps to the width it is shown at. ").repeated(12), this);
        Paragraph->setWordWrap(true);
        layout->addWidget(Paragraph, 1);
        Row = new QHBoxLayout;
        Previous = AddButton("&Previous");
        Row->addStretch();
        Okay = AddButton("&Okay");
        Cancel = AddButton("&Cancel");
        layout->addLayout(Row);
        setFixedSize(583, 433);
        SetButtonRow(*this, {Previous, Okay, Cancel});
    }

    QPushButton* AddButton(const char* caption)
    {
        auto* button = new QPushButton(caption, this);
        Row->addWidget(button);
        return button;
    }

    QLabel* Paragraph;
    QHBoxLayout* Row;
    QPushButton* Previous;
    QPushButton* Okay;
    QPushButton* Cancel;
};

// Narrower than the paragraph was designed for, the paragraph wraps to the visible width and
// only scrolls down; its row stays in view and goes back into its layout.
TEST(FormPlacement, AParagraphWrapsToTheVisibleWidthOfAScrolledForm)
{
    TParagraphDialog form;
    FitIntoWorkArea(form, QRect(0, 0, 300, 200));
    QScrollArea* area = FitScrollArea(form);
    ASSERT_NE(nullptr, area);
    form.show();
    EXPECT_EQ(std::vector<std::string>(), ButtonsOutOfView(form, {"&Previous", "&Okay", "&Cancel"}));
    EXPECT_EQ(0, area->horizontalScrollBar()->maximum()) << "no sideways scrolling";
    EXPECT_LE(form.Paragraph->width(), area->viewport()->width());
    form.hide();

    FitIntoWorkArea(form, QRect(0, 0, 1000, 800));
    EXPECT_EQ(nullptr, FitScrollArea(form));
    EXPECT_EQ(QSize(583, 433), form.size());
    EXPECT_EQ(0, form.Row->indexOf(form.Previous));
    EXPECT_EQ(2, form.Row->indexOf(form.Okay));
    EXPECT_EQ(3, form.Row->indexOf(form.Cancel));
}

TEST(FormPlacement, KeptBoundsShowWholeAndAreStoredAsKeptUntilTheUserMovesTheForm)
{
    const QRect work = TestScreenWorkArea();
    const QRect stored(work.left() + work.width() / 2, work.top() + work.height() / 2, work.width(), 200);
    QWidget form;
    form.move(stored.topLeft());
    form.resize(stored.size());
    TKeptBounds bounds;
    bounds.Fit(form);
    EXPECT_TRUE(work.contains(form.frameGeometry()));
    EXPECT_EQ(work.width(), form.frameGeometry().width());
    EXPECT_EQ(200, form.height());
    EXPECT_EQ(stored, bounds.BoundsToStore(form));

    bounds.Fit(form);
    EXPECT_EQ(stored, bounds.BoundsToStore(form));

    const QPoint moved = form.pos() + QPoint(0, -10);
    form.move(moved);
    EXPECT_EQ(QRect(moved, form.size()), bounds.BoundsToStore(form));
    bounds.Fit(form);
    EXPECT_EQ(QRect(moved, form.size()), bounds.BoundsToStore(form));
}

TEST(FormPlacement, AKeptFormWithoutAPlaceOpensCentredOnTheMainWindow)
{
    const QRect work = TestScreenWorkArea();
    QWidget window;
    window.setGeometry(work.left() + 10, work.top() + 10, 300, 200);
    SetDialogsMainWindow(&window);
    QDialog form;
    form.resize(100, 50);
    TKeptPlacement placement;
    placement.Loaded(false);
    placement.Place(form);
    SetDialogsMainWindow(nullptr);
    EXPECT_EQ(window.frameGeometry().center(), form.frameGeometry().center());
    EXPECT_EQ(StoredBoundsOf(form), placement.BoundsToStore(form));
}

// The test's own windows, active or not; none is active once it ends.
class MessageBoxOwner : public testing::Test
{
protected:
    ~MessageBoxOwner() override
    {
        QApplication::setActiveWindow(nullptr);
        SetDialogsMainWindow(nullptr);
    }

    QWidget MainWindow;
    QDialog Active;
};

TEST_F(MessageBoxOwner, IsTheActiveWindowElseTheMainWindow)
{
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(nullptr, GetMessageBoxOwner());
    SetDialogsMainWindow(&MainWindow);
    EXPECT_EQ(&MainWindow, GetMessageBoxOwner());
    Active.show();
    QApplication::setActiveWindow(&Active);
    EXPECT_EQ(&Active, GetMessageBoxOwner());
}

// A real box, shown offscreen: the call queued before it shows runs once its modal loop
// turns, looks at the box and answers it.
TEST_F(MessageBoxOwner, ARealBoxOpensCentredOnItsOwnerInsideTheWorkArea)
{
    const QRect work = TestScreenWorkArea();
    struct TRow
    {
        const char* Name;
        QRect Owner;
        bool Centred;
    };
    const TRow rows[] = {
        {"owner inside the screen", {work.left() + 100, work.top() + 80, 400, 300}, true},
        {"owner mostly off the bottom right", {work.right() - 50, work.bottom() - 30, 400, 300}, false},
    };
    QApplication::setActiveWindow(nullptr);
    SetDialogsMainWindow(&MainWindow);
    SetModalAnswerer({});
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        MainWindow.setGeometry(row.Owner);
        QWidget* owner = nullptr;
        QRect frame;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                QWidget* modal = QApplication::activeModalWidget();
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (box == nullptr) {
                    if (modal != nullptr)
                        modal->close();
                    return;
                }
                owner = box->parentWidget();
                frame = box->frameGeometry();
                box->button(QMessageBox::No)->click();
            },
            Qt::QueuedConnection);
        EXPECT_EQ(IDNO, RunMessageBox("Question", "Go on?", MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(&MainWindow, owner);
        EXPECT_TRUE(work.contains(frame)) << frame.x() << ", " << frame.y();
        if (row.Centred) {
            EXPECT_LE(std::abs(frame.center().x() - row.Owner.center().x()), 1);
            EXPECT_LE(std::abs(frame.center().y() - row.Owner.center().y()), 1);
        }
    }
}

} // namespace
