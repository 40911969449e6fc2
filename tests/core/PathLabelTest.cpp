#include "core/forms/PathLabel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// A shown label two lines high of the overwrite question's size; paths are made to the
// measure of whatever face the font resolves to.
class PathLabel : public testing::Test
{
protected:
    PathLabel()
    {
        QFont font("Arial");
        font.setPixelSize(12);
        Label.setFont(font);
        Label.setGeometry(0, 0, 194, 2 * Label.fontMetrics().lineSpacing() + 2);
        Label.show();
    }

    // "C:\" and numbered folders, until the path is wider than the width times `widths`.
    QString PathWiderThan(double widths) const
    {
        QString path = "C:\\";
        for (int i = 0; Label.fontMetrics().horizontalAdvance(path) <= widths * Width(); ++i)
            path += QString("folder%1\\").arg(i);
        return path;
    }

    int Width() const { return Label.contentsRect().width(); }

    QStringList ShownLines() const { return Label.text().split('\n'); }

    void ExpectEachLineFits() const
    {
        for (const QString& line : ShownLines())
            EXPECT_LE(Label.fontMetrics().horizontalAdvance(line), Width()) << line.toStdString();
    }

    TPathLabel Label;
};

TEST_F(PathLabel, APathIsShownWholeOverItsLinesWhereItFits)
{
    const QString paths[] = {"C:\\tmp\\", PathWiderThan(1.2)};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        Label.SetPath(path);
        EXPECT_EQ(path, ShownLines().join(QString()));
        EXPECT_LE(ShownLines().size(), 2);
        EXPECT_EQ(path, Label.toolTip());
        EXPECT_EQ(path, Label.Path());
        ExpectEachLineFits();
    }
    EXPECT_EQ(2, ShownLines().size());
}

TEST_F(PathLabel, ALongerPathKeepsItsStartAndEndAndGivesWayInTheMiddle)
{
    const QString path = PathWiderThan(4) + "Documents & Letters\\";
    Label.SetPath(path);
    const QString shown = ShownLines().join(QString());
    EXPECT_EQ(2, ShownLines().size());
    EXPECT_LT(shown.size(), path.size());
    EXPECT_TRUE(shown.startsWith("C:\\folder0")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("Letters\\")) << shown.toStdString();
    EXPECT_EQ(Qt::PlainText, Label.textFormat());
    EXPECT_EQ(path, Label.toolTip());
    ExpectEachLineFits();

    Label.resize(4000, Label.height());
    EXPECT_EQ(QStringList{path}, ShownLines());
    Label.resize(194, Label.fontMetrics().lineSpacing());
    EXPECT_EQ(1, ShownLines().size());
    ExpectEachLineFits();
}

TEST_F(PathLabel, EveryLineCountFitsTheWidth)
{
    const QString path = PathWiderThan(6);
    for (int lines = 1; lines <= 4; ++lines) {
        SCOPED_TRACE(lines);
        const QStringList shown = ElidePathToLines(path, Label.font(), Width(), lines);
        EXPECT_EQ(lines, shown.size());
        for (const QString& line : shown)
            EXPECT_LE(Label.fontMetrics().horizontalAdvance(line), Width()) << line.toStdString();
        EXPECT_TRUE(shown.front().startsWith("C:\\f"));
        EXPECT_TRUE(shown.back().endsWith("\\"));
    }
}

// Hints of paths wider than the width: their lines fit it, join to the path, and break after
// a separator unless one part alone is wider than the width.
TEST_F(PathLabel, AHintWiderThanTheWidthWrapsAtTheSeparators)
{
    const QFontMetrics metrics(Label.font());
    const int width = 200;
    const QString wideName = QString("a_very_long_folder_name_").repeated(3);
    struct TRow
    {
        const char* Name;
        QString Path;
        bool BreaksOnlyAfterSeparators;
    };
    const TRow rows[] = {
        {"fits: one line", "C:\\tmp\\", true},
        {"numbered folders", PathWiderThan(3), true},
        {"a part wider than the width", "C:\\" + wideName + "\\x_number_one\\", false},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const QStringList lines = PathHintText(row.Path, Label.font(), width).split('\n');
        EXPECT_EQ(row.Path, lines.join(QString()));
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
            if (row.BreaksOnlyAfterSeparators && line != lines.back()) {
                EXPECT_TRUE(line.endsWith('\\')) << line.toStdString();
            }
        }
    }
    EXPECT_EQ(QStringList{"C:\\tmp\\"}, PathHintText("C:\\tmp\\", Label.font(), width).split('\n'));
}

// The label's hint, asked for as the mouse rests on it, is the whole path, its lines no
// wider than the screen; the tip shows whole on the screen.
TEST_F(PathLabel, TheHintOfAPathWiderThanTheScreenShowsWholeOnTheScreen)
{
    const QRect screen = Label.screen()->availableGeometry();
    QString path = "C:\\";
    while (QFontMetrics(QToolTip::font()).horizontalAdvance(path) <= 2 * screen.width())
        path += "a_very_long_folder_name_for_testing_elision\\";
    Label.SetPath(path);
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), Label.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&Label, &event);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(path, QToolTip::text().split('\n').join(QString()));
    EXPECT_GT(QToolTip::text().count('\n'), 1);
    int tips = 0;
    for (QWidget* tip : QApplication::topLevelWidgets()) {
        if (tip->inherits("QTipLabel") && tip->isVisible()) {
            ++tips;
            EXPECT_TRUE(screen.contains(tip->frameGeometry())) << tip->width();
        }
    }
    EXPECT_EQ(1, tips);
    QToolTip::hideText();
}

} // namespace
