#include "core/forms/FormPlacement.h"
#include "core/forms/ModalSeam.h"

#include "support/TestSupport.h"
#include "support/WholeOnScreen.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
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

QScrollArea* FitScrollArea(QWidget& form)
{
    return form.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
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

TEST(FormPlacement, AResizableDialogThatLaysItselfOutShrinksBelowItsMinimum)
{
    QDialog form;
    form.setMinimumSize(450, 300);
    form.resize(708, 534);
    FitIntoWorkArea(form, QRect(0, 0, 400, 300));
    EXPECT_EQ(nullptr, FitScrollArea(form));
    EXPECT_EQ(QSize(400, 300), form.frameGeometry().size());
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
