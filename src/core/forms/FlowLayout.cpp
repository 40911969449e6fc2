#include "core/forms/FlowLayout.h"

#include <QStyle>
#include <QWidget>
#include <QWidgetItem>

#include <algorithm>
#include <vector>

namespace {

// A widget laid out at a size of its own choosing, whatever its hints say.
class TSizedWidgetItem : public QWidgetItem
{
public:
    TSizedWidgetItem(QWidget& widget, const QSize& size) : QWidgetItem(&widget), Size(size) {}

    QSize sizeHint() const override { return Size; }
    QSize minimumSize() const override { return Size; }
    QSize maximumSize() const override { return Size; }

private:
    QSize Size;
};

} // namespace

TFlowLayout::TFlowLayout(QWidget* parent, bool fromRight) : QLayout(parent), FromRight(fromRight)
{
}

TFlowLayout::~TFlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TFlowLayout::AddWidgetAt(QWidget& widget, const QSize& size)
{
    addChildWidget(&widget);
    addItem(new TSizedWidgetItem(widget, size));
}

void TFlowLayout::SetSpacings(int between, int betweenLines)
{
    Between = between;
    BetweenLines = betweenLines;
    invalidate();
}

void TFlowLayout::addItem(QLayoutItem* item)
{
    Items.append(item);
    invalidate();
}

int TFlowLayout::count() const
{
    return static_cast<int>(Items.size());
}

QLayoutItem* TFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < Items.size() ? Items.at(index) : nullptr;
}

QLayoutItem* TFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= Items.size())
        return nullptr;
    QLayoutItem* item = Items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations TFlowLayout::expandingDirections() const
{
    return {};
}

bool TFlowLayout::hasHeightForWidth() const
{
    return true;
}

int TFlowLayout::heightForWidth(int width) const
{
    return Arrange(QRect(0, 0, width, 0), false);
}

QSize TFlowLayout::minimumSize() const
{
    QSize least(0, 0);
    for (const QLayoutItem* item : Items)
        if (!item->isEmpty())
            least = least.expandedTo(item->minimumSize());
    return least.grownBy(contentsMargins());
}

QSize TFlowLayout::sizeHint() const
{
    int width = -Between;
    for (const QLayoutItem* item : Items)
        if (!item->isEmpty())
            width += item->sizeHint().width() + Between;
    const QMargins margins = contentsMargins();
    width = std::max(width, 0) + margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

void TFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int TFlowLayout::Arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    std::vector<QLayoutItem*> line;
    int lineWidth = 0;
    int top = area.top();
    const auto endLine = [&] {
        if (line.empty())
            return;
        int height = 0;
        for (const QLayoutItem* item : line)
            height = std::max(height, item->sizeHint().height());
        int left = FromRight ? area.left() + area.width() - lineWidth : area.left();
        for (QLayoutItem* item : line) {
            if (place)
                item->setGeometry(QRect(QPoint(left, top), item->sizeHint()));
            left += item->sizeHint().width() + Between;
        }
        top += height + BetweenLines;
        line.clear();
        lineWidth = 0;
    };
    for (QLayoutItem* item : Items) {
        if (item->isEmpty())
            continue;
        const int width = item->sizeHint().width();
        if (!line.empty() && lineWidth + Between + width > area.width())
            endLine();
        lineWidth += (line.empty() ? 0 : Between) + width;
        line.push_back(item);
    }
    endLine();
    const int linesHeight = top == area.top() ? 0 : top - BetweenLines - area.top();
    return linesHeight + contentsMargins().top() + contentsMargins().bottom();
}
