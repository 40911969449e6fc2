#include "core/forms/FormPlacement.h"

#include "core/forms/FlowLayout.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

// How a form is fitted into its work area: shrunk where its layout allows, else its contents
// moved into a scroll area with its button row below it; and how it gets its design back.

namespace {

// The button row outside a scrolled page: its margins and the room between its buttons.
constexpr int RowMargin = 8;
constexpr int RowSpacing = 6;

// A child object of the type, which has no meta-object of its own to find it by.
template <typename T>
T* DirectChildOf(const QObject& parent)
{
    for (QObject* child : parent.children())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

bool IsFixedSize(const QWidget& form)
{
    return form.minimumSize() == form.maximumSize();
}

// A form without a layout that may be resized places its children itself, from its own size.
bool LaysItselfOut(const QWidget& form)
{
    return form.layout() == nullptr && !IsFixedSize(form);
}

// The least client size at which the form's contents are whole at the width: what its layout
// needs there, else its own least size (a fixed form's size). A text that wraps needs less
// width and more height.
QSize LeastClientSize(const QWidget& form, int32_t width)
{
    QLayout* layout = form.layout();
    if (layout == nullptr)
        return form.minimumSize();
    QSize least = layout->totalMinimumSize();
    if (!IsFixedSize(form))
        least = least.expandedTo(form.minimumSize());
    if (layout->hasHeightForWidth())
        least.setHeight(layout->totalMinimumHeightForWidth(std::max(width, least.width())));
    return least;
}

// The widgets in the window's tab order, from the form on.
std::vector<QPointer<QWidget>> FocusChain(QWidget& form)
{
    std::vector<QPointer<QWidget>> chain;
    for (QWidget* widget = form.nextInFocusChain(); widget != &form; widget = widget->nextInFocusChain())
        chain.emplace_back(widget);
    return chain;
}

// Moving widgets between parents changes their places in the tab order: they get back the
// order they had, and the focus stays where it was.
void RestoreFocusChain(const std::vector<QPointer<QWidget>>& chain, const QPointer<QWidget>& focused)
{
    QWidget* previous = nullptr;
    for (const QPointer<QWidget>& widget : chain) {
        if (widget == nullptr)
            continue;
        if (previous != nullptr)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    if (focused != nullptr)
        focused->setFocus();
}

// The form's child widgets, its own windows and the named ones left out.
std::vector<QWidget*> ChildWidgets(const QWidget& form, const std::vector<const QWidget*>& except)
{
    std::vector<QWidget*> widgets;
    for (QObject* child : form.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && !widget->isWindow() && std::ranges::find(except, widget) == except.end())
            widgets.push_back(widget);
    }
    return widgets;
}

// Moves the layout and the child widgets of one widget into another of the same window; each
// widget keeps its place and whether it shows.
void MoveContents(QWidget& from, QWidget& to, const std::vector<const QWidget*>& except)
{
    std::vector<std::pair<QPointer<QWidget>, bool>> shown;
    for (QWidget* widget : ChildWidgets(from, except))
        shown.emplace_back(widget, !widget->isHidden());
    if (QLayout* layout = from.layout())
        to.setLayout(layout);
    for (auto& [widget, visible] : shown) {
        if (widget == nullptr)
            continue;
        if (widget->parentWidget() != &to)
            widget->setParent(&to);
        widget->setVisible(visible);
    }
}

// Where a widget of a layout stood in it, so that it can go back there.
struct TLayoutPlace
{
    QPointer<QLayout> Layout;
    int Index = -1;
    int Stretch = 0;
    int Row = 0;
    int Column = 0;
    int RowSpan = 1;
    int ColumnSpan = 1;
    Qt::Alignment Alignment;
};

// The place of the widget in the layout or in one nested in it; none when it is not there or
// the layout is not a box or a grid.
std::optional<TLayoutPlace> FindLayoutPlace(QLayout* layout, const QWidget* widget)
{
    if (layout == nullptr)
        return std::nullopt;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            TLayoutPlace place;
            place.Layout = layout;
            place.Index = i;
            place.Alignment = item->alignment();
            if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
                place.Stretch = box->stretch(i);
                return place;
            }
            if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
                grid->getItemPosition(i, &place.Row, &place.Column, &place.RowSpan, &place.ColumnSpan);
                return place;
            }
            return std::nullopt;
        }
        if (std::optional<TLayoutPlace> nested = FindLayoutPlace(item->layout(), widget))
            return nested;
    }
    return std::nullopt;
}

void PutBack(QWidget& widget, const TLayoutPlace& place)
{
    if (auto* box = qobject_cast<QBoxLayout*>(place.Layout.data()))
        box->insertWidget(place.Index, &widget, place.Stretch, place.Alignment);
    else if (auto* grid = qobject_cast<QGridLayout*>(place.Layout.data()))
        grid->addWidget(&widget, place.Row, place.Column, place.RowSpan, place.ColumnSpan, place.Alignment);
}

// The buttons of a form's row while its page scrolls, each at the size it had, in lines that
// fill the row's width from the side the row stood nearer to. Its height is what its lines
// take at its width, whatever width the form gives it.
class TButtonStrip : public QWidget
{
public:
    TButtonStrip(QWidget& form, bool alignRight) : QWidget(&form), Flow(new TFlowLayout(this, alignRight))
    {
        Flow->setContentsMargins(RowMargin, RowMargin, RowMargin, RowMargin);
        Flow->SetSpacings(RowSpacing, RowSpacing);
    }

    void Add(QWidget& button, const QSize& size) { Flow->AddWidgetAt(button, size); }

    // Its height at the width, which it takes at once.
    void FitTo(int width) { setFixedHeight(heightForWidth(width)); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (height() != heightForWidth(width()))
            FitTo(width());
    }

private:
    TFlowLayout* Flow;
};

// The buttons a form named as its row.
class TButtonRow : public QObject
{
public:
    static TButtonRow* Of(const QWidget& form) { return DirectChildOf<TButtonRow>(form); }

    static void Set(QWidget& form, const std::vector<QWidget*>& buttons)
    {
        TButtonRow* row = Of(form);
        if (row == nullptr)
            row = new TButtonRow(form);
        row->Buttons.assign(buttons.begin(), buttons.end());
    }

    // The named buttons that are still the form's and show, in the order of their places.
    std::vector<QWidget*> Shown(const QWidget& form) const
    {
        std::vector<QWidget*> shown;
        for (const QPointer<QWidget>& button : Buttons)
            if (button != nullptr && form.isAncestorOf(button) && button->isVisibleTo(&form))
                shown.push_back(button);
        std::ranges::sort(shown, [&form](const QWidget* a, const QWidget* b) {
            const QPoint aAt = a->mapTo(&form, QPoint(0, 0));
            const QPoint bAt = b->mapTo(&form, QPoint(0, 0));
            return std::pair(aAt.y(), aAt.x()) < std::pair(bAt.y(), bAt.x());
        });
        return shown;
    }

private:
    explicit TButtonRow(QWidget& form) : QObject(&form) {}

    std::vector<QPointer<QWidget>> Buttons;
};

// A button of the row, taken out of the page, and where it goes back.
struct TTakenButton
{
    QPointer<QWidget> Button;
    QPointer<QWidget> Parent;
    QRect Geometry;
    std::optional<TLayoutPlace> Place;
};

// How a scrolled form is built from its design: the page holds what scrolls, the row the
// buttons that stay in view.
struct TScrollPlan
{
    std::vector<QWidget*> Buttons;
    std::vector<QSize> ButtonSizes;
    bool AlignRight = false;
    // Of a form that places its children: the band the row took, which the page closes up.
    int32_t BandTop = 0;
    int32_t BandHeight = 0;
    QSize PageDesigned;
    QSize PageLeast;
};

// The form's fitted state: the size and constraints it was designed with, what fitting gave
// it, and, while its contents scroll, the scroll area, the row and the moves made for them.
class TFitRecord : public QObject
{
public:
    static TFitRecord* Of(const QWidget& form) { return DirectChildOf<TFitRecord>(form); }

    static TFitRecord& Make(QWidget& form) { return *new TFitRecord(form); }

    // The form as it was designed, unless it has set other constraints or the user another
    // size since it was fitted; those stay.
    static void Restore(QWidget& form)
    {
        TFitRecord* record = Of(form);
        if (record == nullptr)
            return;
        const bool ownConstraints =
            form.minimumSize() == record->FittedMinimum && form.maximumSize() == record->FittedMaximum;
        const bool ownSize = form.size() == record->FittedSize;
        record->Unwrap(form);
        if (ownConstraints) {
            form.setMinimumSize(record->DesignedMinimum);
            form.setMaximumSize(record->DesignedMaximum);
        }
        if (ownConstraints && ownSize) {
            form.resize(record->DesignedSize);
            form.setAttribute(Qt::WA_Resized, record->DesignedResized);
        }
        delete record;
    }

    // The form's page in a scroll area and its row below it; SizeTo then sizes it.
    void Wrap(QWidget& form, const TScrollPlan& plan)
    {
        const std::vector<QPointer<QWidget>> chain = FocusChain(form);
        const QPointer<QWidget> focused = form.window()->focusWidget();
        Area = new QScrollArea(&form);
        Area->setFrameShape(QFrame::NoFrame);
        Area->setFocusPolicy(Qt::NoFocus);
        Area->setWidgetResizable(true);
        auto* page = new QWidget(Area);
        Area->setWidget(page);
        MoveContents(form, *page, {Area});
        if (!plan.Buttons.empty())
            TakeRow(form, *page, plan);
        if (page->layout() == nullptr)
            page->setMinimumSize(plan.PageLeast);
        auto* frame = new QVBoxLayout(&form);
        frame->setContentsMargins(0, 0, 0, 0);
        frame->setSpacing(0);
        frame->addWidget(Area, 1);
        if (Strip != nullptr)
            frame->addWidget(Strip);
        Area->show();
        if (Strip != nullptr)
            Strip->show();
        RestoreFocusChain(chain, focused);
    }

    // The page's designed and least sizes at the width: a laid-out page's are its layout's
    // (what the form was designed at, without the row), a page of absolute places's the plan's.
    void MeasurePage(TScrollPlan& plan, int32_t width) const
    {
        const QWidget* page = Area->widget();
        if (page->layout() == nullptr)
            return;
        plan.PageLeast = LeastClientSize(*page, width);
        const int32_t rowHeight = Strip != nullptr ? Strip->heightForWidth(plan.PageDesigned.width()) : 0;
        plan.PageDesigned.setHeight(std::max(plan.PageDesigned.height() - rowHeight, plan.PageLeast.height()));
    }

    const QWidget* Row() const { return Strip; }

    // The form at the client size: a form of fixed size stays fixed, another one keeps its
    // constraints as far as the size allows.
    void SizeTo(QWidget& form, const QSize& size)
    {
        if (Strip != nullptr)
            Strip->FitTo(size.width());
        if (IsFixedSize(form)) {
            form.setFixedSize(size);
        } else {
            form.setMinimumSize(form.minimumSize().boundedTo(size));
            form.setMaximumSize(form.maximumSize().expandedTo(size));
            form.resize(size);
        }
        Fitted(form);
    }

private:
    explicit TFitRecord(QWidget& form)
        : QObject(&form), DesignedMinimum(form.minimumSize()), DesignedMaximum(form.maximumSize()),
          DesignedSize(form.size()), DesignedResized(form.testAttribute(Qt::WA_Resized))
    {
    }

    void Fitted(const QWidget& form)
    {
        FittedMinimum = form.minimumSize();
        FittedMaximum = form.maximumSize();
        FittedSize = form.size();
    }

    // The row's buttons leave the page for the strip; the page closes up the band they took.
    void TakeRow(QWidget& form, QWidget& page, const TScrollPlan& plan)
    {
        Strip = new TButtonStrip(form, plan.AlignRight);
        // Every place is taken down before any button leaves, which moves the others up.
        for (QWidget* button : plan.Buttons)
            Taken.push_back({button, button->parentWidget(), button->geometry(),
                             FindLayoutPlace(button->parentWidget()->layout(), button)});
        for (size_t i = 0; i < plan.Buttons.size(); ++i) {
            Strip->Add(*plan.Buttons[i], plan.ButtonSizes[i]);
            plan.Buttons[i]->show();
        }
        if (plan.BandHeight <= 0)
            return;
        for (QWidget* widget : ChildWidgets(page, {}))
            if (widget->y() >= plan.BandTop + plan.BandHeight) {
                Raised.emplace_back(widget, widget->pos());
                widget->move(widget->x(), widget->y() - plan.BandHeight);
            }
    }

    // The page's contents and the row's buttons go back to the form as they stood.
    void Unwrap(QWidget& form)
    {
        if (Area == nullptr)
            return;
        const std::vector<QPointer<QWidget>> chain = FocusChain(form);
        const QPointer<QWidget> focused = form.window()->focusWidget();
        delete form.layout();
        for (auto& [widget, place] : Raised)
            if (widget != nullptr)
                widget->move(place);
        // Back into a layout in the order of their places there, so each index holds.
        std::ranges::sort(Taken, {}, [](const TTakenButton& taken) { return taken.Place ? taken.Place->Index : -1; });
        for (const TTakenButton& taken : Taken) {
            if (taken.Button == nullptr || taken.Parent == nullptr)
                continue;
            const bool visible = !taken.Button->isHidden();
            taken.Button->setParent(taken.Parent);
            taken.Button->setGeometry(taken.Geometry);
            if (taken.Place && taken.Place->Layout != nullptr)
                PutBack(*taken.Button, *taken.Place);
            taken.Button->setVisible(visible);
        }
        MoveContents(*Area->widget(), form, {});
        delete Area;
        delete Strip;
        RestoreFocusChain(chain, focused);
    }

    QSize DesignedMinimum;
    QSize DesignedMaximum;
    QSize DesignedSize;
    bool DesignedResized;
    QSize FittedMinimum;
    QSize FittedMaximum;
    QSize FittedSize;
    QPointer<QScrollArea> Area;
    QPointer<TButtonStrip> Strip;
    std::vector<TTakenButton> Taken;
    std::vector<std::pair<QPointer<QWidget>, QPoint>> Raised;
};

// The band of the form that its row's buttons take, from the row's top to the next child
// below it, or to the form's bottom.
std::pair<int32_t, int32_t> RowBand(const QWidget& form, const std::vector<QWidget*>& buttons)
{
    int32_t top = form.height();
    int32_t bottom = 0;
    for (const QWidget* button : buttons) {
        const QRect place(button->mapTo(&form, QPoint(0, 0)), button->size());
        top = std::min(top, place.top());
        bottom = std::max(bottom, place.top() + place.height());
    }
    int32_t next = form.height();
    for (const QWidget* child : ChildWidgets(form, {}))
        if (child->isVisibleTo(&form) && child->y() >= bottom &&
            std::ranges::none_of(buttons, [child](const QWidget* button) { return child->isAncestorOf(button); }))
            next = std::min(next, child->y());
    return {top, next - top};
}

// The room a page of absolute places needs once the row has left it: up to the right and
// bottom edges of its children, the band closed; the form's margins beyond them may go.
QSize PageExtent(const QWidget& form, const std::vector<QWidget*>& buttons, int32_t bandTop, int32_t bandHeight)
{
    QSize extent(0, 0);
    for (const QWidget* child : ChildWidgets(form, {})) {
        if (!child->isVisibleTo(&form) ||
            std::ranges::any_of(buttons, [child](const QWidget* button) { return child->isAncestorOf(button); }))
            continue;
        const int32_t raised = child->y() >= bandTop + bandHeight ? bandHeight : 0;
        extent = extent.expandedTo(QSize(child->x() + child->width(), child->y() + child->height() - raised));
    }
    return extent;
}

// Whether the row stood nearer to the form's right side than to its left.
bool StandsRight(const QWidget& form, const std::vector<QWidget*>& buttons)
{
    int32_t left = form.width();
    int32_t right = 0;
    for (const QWidget* button : buttons) {
        const int32_t at = button->mapTo(&form, QPoint(0, 0)).x();
        left = std::min(left, at);
        right = std::max(right, at + button->width());
    }
    return form.width() - right < left;
}

// The page and row of a form whose contents scroll: the page is the form without its row, and
// a page of absolute places needs the room of its children without the row's band (a laid-out
// page's sizes are its layout's, known once the row has left it).
TScrollPlan PlanScroll(QWidget& form, const QSize& least)
{
    TScrollPlan plan;
    plan.PageDesigned = form.size();
    plan.PageLeast = least;
    const TButtonRow* row = TButtonRow::Of(form);
    if (row == nullptr)
        return plan;
    if (QLayout* layout = form.layout())
        layout->activate();
    plan.Buttons = row->Shown(form);
    std::erase_if(plan.Buttons, [](const QWidget* button) {
        return button->parentWidget()->layout() != nullptr &&
               !FindLayoutPlace(button->parentWidget()->layout(), button).has_value();
    });
    if (plan.Buttons.empty())
        return plan;
    for (const QWidget* button : plan.Buttons)
        plan.ButtonSizes.push_back(button->size().expandedTo(button->minimumSizeHint()));
    plan.AlignRight = StandsRight(form, plan.Buttons);
    if (form.layout() == nullptr) {
        std::tie(plan.BandTop, plan.BandHeight) = RowBand(form, plan.Buttons);
        plan.PageDesigned.rheight() -= plan.BandHeight;
        plan.PageLeast = PageExtent(form, plan.Buttons, plan.BandTop, plan.BandHeight).boundedTo(plan.PageDesigned);
    }
    return plan;
}

// The client size of a scrolled form: its page fitted into the room the row leaves, the row
// as tall as the page's width makes it.
QSize ScrolledClientSize(const TScrollPlan& plan, const QWidget* row, const QSize& room, int32_t scrollBarExtent)
{
    const auto rowHeight = [row](int32_t width) { return row != nullptr ? row->heightForWidth(width) : 0; };
    int32_t height = rowHeight(room.width());
    QSize page;
    for (int pass = 0; pass < 2; ++pass) {
        const QSize pageRoom(room.width(), std::max(room.height() - height, 1));
        page = FitClientSize(plan.PageDesigned, plan.PageLeast, pageRoom, scrollBarExtent).Size;
        height = std::max(height, rowHeight(page.width()));
    }
    return {page.width(), std::min(page.height() + height, room.height())};
}

} // namespace

void SetButtonRow(QWidget& form, const std::vector<QWidget*>& buttons)
{
    TButtonRow::Set(form, buttons);
}

TClientFit FitClientSize(const QSize& designed, const QSize& least, const QSize& room, int32_t scrollBarExtent)
{
    if (designed.width() <= room.width() && designed.height() <= room.height())
        return {designed, false};
    if (least.width() <= room.width() && least.height() <= room.height())
        return {designed.boundedTo(room), false};
    // A scroll bar across one side takes room from the other, which may then need its own.
    QSize size = designed.boundedTo(room);
    bool vertical = false;
    bool horizontal = false;
    for (int pass = 0; pass < 2; ++pass) {
        vertical = least.height() > size.height() - (horizontal ? scrollBarExtent : 0);
        if (vertical)
            size.setWidth(std::min(std::max(size.width(), least.width() + scrollBarExtent), room.width()));
        horizontal = least.width() > size.width() - (vertical ? scrollBarExtent : 0);
        if (horizontal)
            size.setHeight(std::min(std::max(size.height(), least.height() + scrollBarExtent), room.height()));
    }
    return {size, true};
}

void FitIntoWorkArea(QWidget& form, const QRect& workArea)
{
    TFitRecord::Restore(form);
    if (workArea.isEmpty())
        return;
    if (!form.testAttribute(Qt::WA_Resized))
        form.adjustSize();
    const QMargins margins = FrameMarginsToShow(form);
    const QSize room = workArea.size().shrunkBy(margins).expandedTo({1, 1});
    const QSize least = LeastClientSize(form, std::min(form.width(), room.width()));
    // A layout never shows whole below its least size, even in a form of fixed size.
    const QSize designed = form.layout() != nullptr ? form.size().expandedTo(least) : form.size();
    if (LaysItselfOut(form)) {
        const QSize size = designed.boundedTo(room).expandedTo(least);
        if (size != form.size())
            TFitRecord::Make(form).SizeTo(form, size);
        return;
    }
    const int32_t scrollBarExtent = form.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &form);
    const TClientFit fit = FitClientSize(designed, least, room, scrollBarExtent);
    if (!fit.Scrolls) {
        if (fit.Size != form.size())
            TFitRecord::Make(form).SizeTo(form, fit.Size);
        return;
    }
    TScrollPlan plan = PlanScroll(form, least);
    TFitRecord& record = TFitRecord::Make(form);
    record.Wrap(form, plan);
    record.MeasurePage(plan, std::min(plan.PageDesigned.width(), room.width()));
    record.SizeTo(form, ScrolledClientSize(plan, record.Row(), room, scrollBarExtent));
}
