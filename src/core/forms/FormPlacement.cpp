#include "core/forms/FormPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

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
    if (screen == nullptr)
        return {};
    return WorkAreaAtRatio(screen->availableGeometry(), screen->geometry(), screen->devicePixelRatio());
}

QMargins FrameMarginsOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

QMargins LargerMargins(const QMargins& a, const QMargins& b)
{
    return {std::max(a.left(), b.left()), std::max(a.top(), b.top()), std::max(a.right(), b.right()),
            std::max(a.bottom(), b.bottom())};
}

bool IsFramed(const QWidget& window)
{
    return !window.windowFlags().testFlag(Qt::FramelessWindowHint);
}

// A shown window whose frame the window manager has drawn, which frames a dialog alike.
const QWidget* FramedWindowBeside(const QWidget& form)
{
    const QWidget* const candidates[] = {DialogsMainWindow.data(), QApplication::activeWindow()};
    for (const QWidget* window : candidates)
        if (window != nullptr && window != &form && window->isVisible() && IsFramed(*window))
            return window;
    return nullptr;
}

// The form's frame as it will show: a form that never chose a size takes its layout's now.
QSize FrameSizeToShow(QWidget& form)
{
    if (!form.testAttribute(Qt::WA_Resized))
        form.adjustSize();
    return form.size().grownBy(FrameMarginsToShow(form));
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

// Moves the form, at the size it will show, as little as it takes for its frame to lie in
// the work area.
void MoveInside(QWidget& form, const QRect& workArea)
{
    form.move(FrameInsideWorkArea(QRect(form.pos(), FrameSizeToShow(form)), workArea).topLeft());
}

// A window fitted before it was ever framed, whose frame could only be guessed (the first
// window of all has none to learn it from): once the window manager has framed it, a frame
// that does not lie in the work area is fitted again with the real one.
class TFrameWatch : public QObject
{
public:
    static void Start(QWidget& form, const QRect& workArea, std::function<void()> refit)
    {
        if (form.isVisible() || !FrameMarginsOf(form).isNull() || workArea.isEmpty() || !IsFramed(form))
            return;
        delete form.findChild<QObject*>(WatchName, Qt::FindDirectChildrenOnly);
        form.installEventFilter(new TFrameWatch(form, workArea, std::move(refit)));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto& form = static_cast<QWidget&>(*watched);
        const QEvent::Type type = event->type();
        if (Done || (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize && type != QEvent::Hide))
            return false;
        if (type != QEvent::Hide && (!form.isVisible() || FrameMarginsOf(form).isNull()))
            return false;
        Done = true;
        if (type != QEvent::Hide && !WorkArea.contains(form.frameGeometry()))
            QTimer::singleShot(0, &form, Refit);
        deleteLater();
        return false;
    }

private:
    static constexpr const char* WatchName = "FrameWatch";

    TFrameWatch(QWidget& form, const QRect& workArea, std::function<void()> refit)
        : QObject(&form), WorkArea(workArea), Refit(std::move(refit))
    {
        setObjectName(WatchName);
    }

    QRect WorkArea;
    std::function<void()> Refit;
    bool Done = false;
};

// Fits the form again once its real frame is known, where the one it was fitted with was a guess.
void RefitWhenFramed(QWidget& form, const QRect& workArea)
{
    TFrameWatch::Start(form, workArea, [&form, workArea] {
        FitIntoWorkArea(form, workArea);
        MoveInside(form, workArea);
    });
}

bool IsFractional(qreal ratio)
{
    return std::abs(ratio - std::round(ratio)) > 1e-6;
}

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

// The screen's own top-left corner is the one point whose logical and device places agree;
// the work area's other edges are rounded, and so are a window's place and size, each
// by up to half a device pixel.
QRect WorkAreaAtRatio(const QRect& workArea, const QRect& screen, qreal ratio)
{
    if (workArea.isEmpty() || !IsFractional(ratio))
        return workArea;
    const int32_t left = workArea.left() + (workArea.left() > screen.left() ? 1 : 0);
    const int32_t top = workArea.top() + (workArea.top() > screen.top() ? 1 : 0);
    const int32_t right = workArea.left() + workArea.width() - 1;
    const int32_t bottom = workArea.top() + workArea.height() - 1;
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

QMargins FrameMarginsToShow(const QWidget& form)
{
    if (!IsFramed(form))
        return {};
    const QMargins own = FrameMarginsOf(form);
    const QWidget* framed = FramedWindowBeside(form);
    return framed != nullptr ? LargerMargins(own, FrameMarginsOf(*framed)) : own;
}

void CentreOnWindow(QWidget& form, const QWidget* window)
{
    const QRect workArea = WorkAreaOf(window);
    FitIntoWorkArea(form, workArea);
    MoveCentred(form, window);
    RefitWhenFramed(form, workArea);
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
    const QPoint centred(form.pos().x(), CentredFramePosition(frame, area, workArea).y());
    form.move(FrameInsideWorkArea(QRect(centred, frame), workArea).topLeft());
    RefitWhenFramed(form, workArea);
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
    MoveInside(form, workArea);
    Fitted = StoredBoundsOf(form);
    TFrameWatch::Start(form, workArea, [this, &form] { Fit(form); });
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
