#include "core/forms/FormPlacement.h"

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

QPointer<QWidget> DialogsMainWindow;

// The window a dialog centres on, other than the dialog itself; none means the screen.
const QWidget* CentringWindow(const QWidget& form)
{
    const QWidget* const candidates[] = {DialogsMainWindow.data(), QApplication::activeWindow()};
    for (const QWidget* window : candidates)
        if (window != nullptr && window != &form)
            return window;
    return nullptr;
}

const QScreen* ScreenOf(const QWidget* window)
{
    const QScreen* screen = window != nullptr ? QGuiApplication::screenAt(window->frameGeometry().center()) : nullptr;
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

QRect WorkAreaOf(const QWidget* window)
{
    const QScreen* screen = ScreenOf(window);
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// The form's frame's size as it will show: a form that never chose a size takes its layout's
// now. Its frame is known once its window was made; until then it counts as none.
QSize FrameSizeToShow(QWidget& form)
{
    if (!form.testAttribute(Qt::WA_Resized))
        form.adjustSize();
    return form.frameGeometry().size();
}

int32_t CentredStart(int32_t length, int32_t areaStart, int32_t areaLength, int32_t workStart, int32_t workLength)
{
    const int32_t centred = areaStart + (areaLength - length) / 2;
    if (workLength <= 0)
        return centred;
    return std::max(std::min(centred, workStart + workLength - length), workStart);
}

// Moves the form, at the size it will show, centred on the window (none: the work area).
void MoveCentred(QWidget& form, const QWidget* window)
{
    const QRect workArea = WorkAreaOf(window);
    const QRect area = window != nullptr ? window->frameGeometry() : workArea;
    form.move(CentredFramePosition(FrameSizeToShow(form), area, workArea));
}

bool IsFixedSize(const QWidget& form)
{
    return form.minimumSize() == form.maximumSize();
}

// The least client size at which the form's contents are whole: a fixed form's own size, or
// what its constraints and its layout ask; a form that lays itself out needs no least size.
QSize LeastClientSize(const QWidget& form)
{
    if (IsFixedSize(form))
        return form.minimumSize();
    if (form.layout() == nullptr)
        return {0, 0};
    return form.minimumSize().expandedTo(form.minimumSizeHint());
}

// The form's child widgets, its own windows left out.
std::vector<QWidget*> ChildWidgets(const QWidget& form, const QWidget* except)
{
    std::vector<QWidget*> widgets;
    for (QObject* child : form.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && widget != except && !widget->isWindow())
            widgets.push_back(widget);
    }
    return widgets;
}

// Moves the layout and the child widgets of one widget into another of the same window, so
// the tab order stays; each widget keeps its place, whether it shows, and the focus.
void MoveContents(QWidget& from, QWidget& to, const QWidget* except)
{
    const QPointer<QWidget> focused = from.window()->focusWidget();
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
    if (focused != nullptr)
        focused->setFocus();
}

// The scroll area a form's contents move into while the form cannot fit its work area
// otherwise. It keeps the form's own size constraints, which the form has back once it fits.
class TFitScrollArea : public QScrollArea
{
public:
    // The form takes the client size; its contents scroll at least at the least size.
    static void Wrap(QWidget& form, const QSize& size, const QSize& least)
    {
        auto* area = new TFitScrollArea(form);
        auto* page = new QWidget(area);
        area->setWidget(page);
        MoveContents(form, *page, area);
        page->setMinimumSize(least);
        auto* frame = new QVBoxLayout(&form);
        frame->setContentsMargins(0, 0, 0, 0);
        frame->addWidget(area);
        if (IsFixedSize(form)) {
            form.setFixedSize(size);
        } else {
            form.setMinimumSize(form.minimumSize().boundedTo(size));
            form.setMaximumSize(form.maximumSize().expandedTo(size));
            form.resize(size);
        }
        area->FittedMinimum = form.minimumSize();
        area->FittedMaximum = form.maximumSize();
        area->show();
    }

    // The form's contents and constraints as they were before Wrap, unless the form has set
    // other constraints of its own since; those stay, with the size they gave.
    static void Unwrap(QWidget& form)
    {
        TFitScrollArea* area = Of(form);
        if (area == nullptr)
            return;
        const bool ownConstraints =
            form.minimumSize() == area->FittedMinimum && form.maximumSize() == area->FittedMaximum;
        delete form.layout();
        MoveContents(*area->widget(), form, nullptr);
        if (ownConstraints) {
            form.setMinimumSize(area->DesignedMinimum);
            form.setMaximumSize(area->DesignedMaximum);
            form.resize(area->DesignedSize);
            form.setAttribute(Qt::WA_Resized, area->DesignedResized);
        }
        delete area;
    }

private:
    static TFitScrollArea* Of(QWidget& form)
    {
        return form.findChild<TFitScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    }

    explicit TFitScrollArea(QWidget& form)
        : QScrollArea(&form), DesignedMinimum(form.minimumSize()), DesignedMaximum(form.maximumSize()),
          DesignedSize(form.size()), DesignedResized(form.testAttribute(Qt::WA_Resized))
    {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
    }

    QSize DesignedMinimum;
    QSize DesignedMaximum;
    QSize DesignedSize;
    bool DesignedResized;
    QSize FittedMinimum;
    QSize FittedMaximum;
};

} // namespace

void SetDialogsMainWindow(QWidget* window)
{
    DialogsMainWindow = window;
}

QWidget* GetDialogsMainWindow()
{
    return DialogsMainWindow;
}

QWidget* GetMessageBoxOwner()
{
    QWidget* active = QApplication::activeWindow();
    return active != nullptr ? active : DialogsMainWindow.data();
}

QPoint CentredFramePosition(const QSize& frame, const QRect& area, const QRect& workArea)
{
    return {CentredStart(frame.width(), area.left(), area.width(), workArea.left(), workArea.width()),
            CentredStart(frame.height(), area.top(), area.height(), workArea.top(), workArea.height())};
}

QRect FrameInsideWorkArea(const QRect& frame, const QRect& workArea)
{
    if (workArea.isEmpty())
        return frame;
    const QSize size = frame.size().boundedTo(workArea.size());
    const int32_t left = std::clamp(frame.left(), workArea.left(), workArea.left() + workArea.width() - size.width());
    const int32_t top = std::clamp(frame.top(), workArea.top(), workArea.top() + workArea.height() - size.height());
    return {QPoint(left, top), size};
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
    TFitScrollArea::Unwrap(form);
    if (workArea.isEmpty())
        return;
    const QSize frame = FrameSizeToShow(form);
    const QSize margins = frame - form.size();
    const QSize room = (workArea.size() - margins).expandedTo({1, 1});
    const TClientFit fit = FitClientSize(form.size(), LeastClientSize(form), room,
                                         form.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &form));
    if (fit.Scrolls) {
        TFitScrollArea::Wrap(form, fit.Size, LeastClientSize(form));
    } else if (fit.Size != form.size()) {
        if (form.minimumSize().boundedTo(fit.Size) != form.minimumSize())
            form.setMinimumSize(form.minimumSize().boundedTo(fit.Size));
        form.resize(fit.Size);
    }
}

void CentreOnWindow(QWidget& form, const QWidget* window)
{
    FitIntoWorkArea(form, WorkAreaOf(window));
    MoveCentred(form, window);
}

void CentreOnMainWindow(QWidget& form)
{
    CentreOnWindow(form, CentringWindow(form));
}

void CentreVerticallyOnMainWindow(QWidget& form)
{
    const QWidget* window = CentringWindow(form);
    const QRect workArea = WorkAreaOf(window);
    FitIntoWorkArea(form, workArea);
    const QSize frame = FrameSizeToShow(form);
    const QRect area = window != nullptr ? window->frameGeometry() : workArea;
    const QPoint centred(form.frameGeometry().left(), CentredFramePosition(frame, area, workArea).y());
    form.move(FrameInsideWorkArea(QRect(centred, frame), workArea).topLeft());
}

void CentreOnScreen(QWidget& form)
{
    CentreOnWindow(form, nullptr);
}

QRect StoredBoundsOf(const QWidget& form)
{
    return {form.pos(), form.size()};
}

void TKeptBounds::Fit(QWidget& form)
{
    const QRect current = StoredBoundsOf(form);
    if (!Kept || current != Fitted)
        Kept = current;
    const QRect workArea = WorkAreaOf(&form);
    FitIntoWorkArea(form, workArea);
    form.move(FrameInsideWorkArea(form.frameGeometry(), workArea).topLeft());
    Fitted = StoredBoundsOf(form);
}

QRect TKeptBounds::BoundsToStore(const QWidget& form) const
{
    const QRect current = StoredBoundsOf(form);
    return Kept && current == Fitted ? *Kept : current;
}

void TKeptPlacement::Loaded(bool positionStored)
{
    Known = Known || positionStored;
}

void TKeptPlacement::Place(QWidget& form)
{
    if (!Known)
        MoveCentred(form, CentringWindow(form));
    Known = true;
    Bounds.Fit(form);
}

QRect TKeptPlacement::BoundsToStore(const QWidget& form) const
{
    return Bounds.BoundsToStore(form);
}
