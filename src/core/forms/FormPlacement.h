#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

// Where the program's windows open, and that each lies whole inside the work area of its
// screen. Each dialog is placed here before it shows, so its place never rests on a window
// manager's choice, or on Qt's, which needs one.

// The main window, over which the dialogs open; it names itself while it exists.
void SetDialogsMainWindow(QWidget* window);
// The named main window, or none.
QWidget* GetDialogsMainWindow();

// The window a message box belongs to and opens over: the active window, else the main
// window, else none.
QWidget* GetMessageBoxOwner();

// The top-left corner of a frame of the size centred on the area, then moved into the work
// area as far as it fits, its top-left corner last, so the title bar stays reachable.
QPoint CentredFramePosition(const QSize& frame, const QRect& area, const QRect& workArea);

// The frame cut to the work area where it is larger, and moved no further than it takes to
// lie whole inside it. Without a known work area the frame stays as it is.
QRect FrameInsideWorkArea(const QRect& frame, const QRect& workArea);

// The part of a screen's work area, both in logical pixels at the screen's ratio, in which
// every window lies on the work area's device pixels. At a fractional ratio Qt rounds the
// logical size of the screen and of each window, so a window as large as the logical work
// area can end a device pixel past it: every edge that such rounding can move comes in by a
// logical pixel.
QRect WorkAreaAtRatio(const QRect& workArea, const QRect& screen, qreal ratio);

// The frame the form's window will show with: its own, or where the window manager has not
// framed it yet, that of the main window (else the active one), framed by the same manager.
QMargins FrameMarginsToShow(const QWidget& form);

// The client size a form takes in the room its work area leaves it, and whether its
// contents scroll there.
struct TClientFit
{
    QSize Size;
    bool Scrolls = false;
};

// A form keeps its designed size where it fits the room; else it shrinks to the room as far
// as its least size allows; else its contents, at least the least size, scroll, and the form
// grows by a scroll bar's breadth across where the room leaves space for the bar.
TClientFit FitClientSize(const QSize& designed, const QSize& least, const QSize& room, int32_t scrollBarExtent);

// The form's row of buttons that answer it (Okay, Cancel, Help...). While its contents must
// scroll to fit the work area, the row stays below them, always in view, its buttons in as
// many lines as the width needs; the page closes up where the row stood.
void SetButtonRow(QWidget& form, const std::vector<QWidget*>& buttons);

// Fits the form into the work area of the screen it will show on (FitClientSize), with the
// frame it will show with: a form whose layout cannot shrink far enough shows its contents
// in a scroll area, its button row outside it, until it fits again. A form that lays out its
// children itself keeps at least its minimum size. Each fitting first gives the form back the
// size and constraints that the last one changed, unless the form has set its own since.
// Every placement below does this first.
void FitIntoWorkArea(QWidget& form, const QRect& workArea);

// Centres the form on the window, or on the work area without one, inside the work area of
// that window's screen.
void CentreOnWindow(QWidget& form, const QWidget* window);
// Centres the form on the main window; without one on the active window, else on the screen.
void CentreOnMainWindow(QWidget& form);
// Keeps the form's left and centres it vertically on the main window (as CentreOnMainWindow).
void CentreVerticallyOnMainWindow(QWidget& form);
// Centres the form on the screen's work area.
void CentreOnScreen(QWidget& form);

// The bounds the options keep of a form: its frame's top-left corner and its client size.
QRect StoredBoundsOf(const QWidget& form);

// The bounds of a form that the options keep. The form shows whole inside the work area of
// its screen, moved and cut as it must be; the bounds to store stay as read or as the user
// left them, not as fitted, until the user moves or resizes the form.
class TKeptBounds
{
public:
    // Before each showing, after the bounds were read or the user changed them.
    void Fit(QWidget& form);
    // What the options are to keep now (StoredBoundsOf).
    QRect BoundsToStore(const QWidget& form) const;

private:
    std::optional<QRect> Kept;
    QRect Fitted;
};

// A form whose bounds the options keep opens where it was left. Until it has a place (none
// was stored and it has not been shown yet) it opens centred on the main window.
class TKeptPlacement
{
public:
    // After the options were read: whether they held the form's position.
    void Loaded(bool positionStored);
    // Before each showing.
    void Place(QWidget& form);
    // What the options are to keep now (TKeptBounds).
    QRect BoundsToStore(const QWidget& form) const;

private:
    bool Known = false;
    TKeptBounds Bounds;
};
