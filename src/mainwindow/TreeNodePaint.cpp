#include "mainwindow/DirectoryTree.h"

#include "panels/ButtonFace.h"

#include "core/drawing/PixelRatio.h"
#include "core/errors/Traced.h"
#include "core/files/Partitions.h"
#include "core/forms/Utilities.h"
#include "core/text/AsciiCase.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

struct TStateColors
{
    TColor Back;
    TColor Text;
    TColor Tint;
};

TStateColors ColorsOf(TTreeDrawState state, const TTreePaintStyle& style)
{
    switch (state) {
    case TTreeDrawState::Selected:
        return {style.InactiveBack, style.InactiveText, style.InactiveTint};
    case TTreeDrawState::SelectedFocused:
        return {style.ActiveBack, style.ActiveText, style.ActiveTint};
    case TTreeDrawState::Normal:
        break;
    }
    return {style.WindowBack, style.WindowText, style.WindowBack};
}

// The lines and the +/- box are drawn on device pixels: a stroke is the largest odd number
// of device pixels that one logical pixel holds (1 below a ratio of 3), so every stroke has a
// middle pixel and the box, an odd number of device pixels a side, centres its plus.
class TTreeStrokes
{
public:
    explicit TTreeStrokes(QPainter& canvas) : Device(canvas)
    {
        const int32_t whole = std::max(static_cast<int32_t>(std::floor(Device.Ratio() + 1e-9)), 1);
        Thickness = whole % 2 == 1 ? whole : whole - 1;
    }

    // The device pixel at the middle of a logical column or row, and a logical edge.
    int32_t X(int32_t logicalX) const { return Device.PixelX(logicalX); }
    int32_t Y(int32_t logicalY) const { return Device.PixelY(logicalY); }
    int32_t EdgeX(int32_t logicalX) const { return Device.EdgeX(logicalX); }
    int32_t EdgeY(int32_t logicalY) const { return Device.EdgeY(logicalY); }
    // The device pixels of a logical length.
    int32_t Pixels(int32_t logical) const { return static_cast<int32_t>(std::lround(logical * Device.Ratio())); }
    int32_t Width() const { return Thickness; }
    int32_t HalfWidth() const { return (Thickness - 1) / 2; }

    // A stroke whose middle runs from one device pixel to the other (left to right or top
    // to bottom), both included.
    void Stroke(QPoint from, QPoint to, TColor color)
    {
        const QPoint half(HalfWidth(), HalfWidth());
        Fill(from - half, to + half, color);
    }
    void Fill(QPoint from, QPoint to, TColor color) { Device.Fill(from, to, ToQColor(color)); }

private:
    TDevicePixels Device;
    int32_t Thickness = 1;
};

void DrawLines(TTreeStrokes& strokes, const TTreeNodeRow& row, int32_t x0, int32_t middle, TColor grid)
{
    const QRect& r = row.Row;
    const int32_t half = strokes.HalfWidth();
    const int32_t top = strokes.EdgeY(r.top()) + half;
    const int32_t bottom = strokes.EdgeY(r.top() + r.height()) - 1 - half;
    const int32_t y = strokes.Y(middle);
    for (size_t i = 0; i < row.HasNextSibling.size(); ++i) {
        const int32_t x = strokes.X(x0 - static_cast<int32_t>(i) * row.Indent);
        if (row.HasNextSibling[i])
            strokes.Stroke({x, top}, {x, bottom}, grid);
        else if (i == 0)
            strokes.Stroke({x, top}, {x, y}, grid);
    }
    if (row.LabelLeft > x0)
        strokes.Stroke({strokes.X(x0), y}, {strokes.EdgeX(row.LabelLeft) - 1 - half, y}, grid);
}

// The +/- box: a plus when collapsed, a minus when expanded. A square of 2q + 1 logical
// pixels about the line's middle (an odd number of device pixels), its border one stroke,
// then a logical pixel of the background, then the arms.
void DrawButton(TTreeStrokes& strokes, const TTreeNodeRow& row, int32_t x0, int32_t middle, const TStateColors& colors,
                TColor grid)
{
    const int32_t q = (row.Indent / 2) / 2;
    const int32_t side = strokes.Pixels(2 * q + 1);
    const int32_t half = (side % 2 == 0 ? side - 2 : side - 1) / 2;
    const QPoint centre(strokes.X(x0), strokes.Y(middle));
    strokes.Fill(centre - QPoint(half, half), centre + QPoint(half, half), grid);
    const int32_t inner = half - strokes.Width();
    strokes.Fill(centre - QPoint(inner, inner), centre + QPoint(inner, inner), colors.Back);
    const int32_t arm = inner - std::max(strokes.Pixels(1), 1) - strokes.HalfWidth();
    if (arm < 0)
        return;
    strokes.Stroke(centre - QPoint(arm, 0), centre + QPoint(arm, 0), colors.Text);
    if (!row.Expanded)
        strokes.Stroke(centre - QPoint(0, arm), centre + QPoint(0, arm), colors.Text);
}

} // namespace

void DrawTreeNode(QPainter& canvas, const TTreeNodeRow& row, const TTreePaintStyle& style)
{
    const QRect& r = row.Row;
    if (r.isEmpty())
        return;
    canvas.fillRect(r, ToQColor(style.WindowBack));
    const TStateColors colors = ColorsOf(row.State, style);
    QFont font = row.Font;
    font.setBold(row.Emphasised);
    font.setItalic(row.Emphasised);
    canvas.setFont(font);
    if (row.State != TTreeDrawState::Normal && r.right() > row.LabelLeft)
        PaintButtonFX(canvas, row.LabelLeft, r.top(), r.right() - row.LabelLeft, r.height() - 1, colors.Back,
                      colors.Back, colors.Back, colors.Tint, 0, 0, bsRectangle, style.ButtonStyle, false, false);
    canvas.save();
    canvas.setClipRect(r);
    canvas.setPen(ToQColor(colors.Text));
    const int32_t fontHeight = canvas.fontMetrics().height();
    const QRect text(row.LabelLeft + 2, r.top() + (r.height() - fontHeight) / 2, r.right() - row.LabelLeft - 1,
                     fontHeight);
    canvas.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdString(row.Caption));
    canvas.restore();
    const int32_t x0 = row.LabelLeft - row.Indent / 2;
    const int32_t middle = r.top() + r.height() / 2;
    TTreeStrokes strokes(canvas);
    DrawLines(strokes, row, x0, middle, style.Grid);
    if (row.Marked)
        DrawButton(strokes, row, x0, middle, colors, style.Grid);
}

void DrawTreeNode(TTreeView& tree, QPainter& canvas, QTreeWidgetItem& node, TTreeDrawState state,
                  const TTreePaintStyle& style)
{
    TTraced trace;
    trace.Run([&] {
        TTreeNodeRow row;
        row.Row = tree.GetRowRect(node);
        row.LabelLeft = tree.visualItemRect(&node).left();
        row.Indent = tree.GetIndent();
        for (const QTreeWidgetItem* a = &node; a != nullptr; a = a->parent()) {
            const int32_t siblings = a->parent() != nullptr ? a->parent()->childCount() : tree.topLevelItemCount();
            row.HasNextSibling.push_back(tree.RowOf(*a) < siblings - 1);
        }
        row.Marked = IsTreeNodeMarked(tree, node);
        row.Expanded = node.isExpanded();
        row.State = state;
        row.Emphasised =
            !style.EmphasisedPath.empty() && SameTextAscii(GetTreeNodePath(tree, &node), style.EmphasisedPath);
        const std::string text = node.text(0).toStdString();
        row.Caption = text + GetPartitionSuffix(text);
        row.Font = tree.font();
        DrawTreeNode(canvas, row, style);
    });
}
