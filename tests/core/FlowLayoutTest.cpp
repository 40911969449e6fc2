#include "core/forms/FlowLayout.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <array>

namespace {

// Three items of 80 x 25 with 6 between them on a line and 4 between lines.
class FlowLayout : public testing::Test
{
protected:
    void LayOut(bool fromRight, int width)
    {
        auto* flow = new TFlowLayout(&Host, fromRight);
        flow->setContentsMargins(0, 0, 0, 0);
        flow->SetSpacings(6, 4);
        for (QWidget& item : Items)
            flow->AddWidgetAt(item, {80, 25});
        Host.resize(width, flow->heightForWidth(width));
        flow->setGeometry(Host.rect());
    }

    QWidget Host;
    std::array<QWidget, 3> Items{QWidget(&Host), QWidget(&Host), QWidget(&Host)};
};

TEST_F(FlowLayout, ItemsTakeAsManyLinesAsTheWidthNeedsFromTheirSide)
{
    struct TRow
    {
        const char* Name;
        bool FromRight;
        int Width;
        int Height;
        std::array<QPoint, 3> Places;
    };
    const TRow rows[] = {
        {"one line", false, 300, 25, {{{0, 0}, {86, 0}, {172, 0}}}},
        {"two on the first line", false, 170, 54, {{{0, 0}, {86, 0}, {0, 29}}}},
        {"narrower than an item: one to a line", false, 50, 83, {{{0, 0}, {0, 29}, {0, 58}}}},
        {"lines end at the right", true, 170, 54, {{{4, 0}, {90, 0}, {90, 29}}}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        delete Host.layout();
        LayOut(row.FromRight, row.Width);
        EXPECT_EQ(row.Height, Host.height());
        for (size_t i = 0; i < Items.size(); ++i)
            EXPECT_EQ(QRect(row.Places[i], QSize(80, 25)), Items[i].geometry()) << i;
    }
}

} // namespace
