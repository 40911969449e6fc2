#pragma once

#include <QLayout>
#include <QList>
#include <QSize>

// Lays its items out in lines, as many on each line as its width holds, from its left or its
// right side; it asks the height that its width gives the lines. A row of buttons that wraps
// where the window is narrow.
class TFlowLayout : public QLayout
{
public:
    explicit TFlowLayout(QWidget* parent = nullptr, bool fromRight = false);
    ~TFlowLayout() override;
    TFlowLayout(const TFlowLayout&) = delete;
    TFlowLayout& operator=(const TFlowLayout&) = delete;

    // The widget at the size given rather than at the size it asks for.
    void AddWidgetAt(QWidget& widget, const QSize& size);
    // The room between two items on a line and between two lines (6 and 6 unless set).
    void SetSpacings(int between, int betweenLines);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    // Its largest item: the height its lines take at a width is heightForWidth's.
    QSize minimumSize() const override;
    // Every item on one line.
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in the rectangle, or only measures; the height the lines take.
    int Arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> Items;
    bool FromRight;
    int Between = 6;
    int BetweenLines = 6;
};
