#include "core/forms/PathLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>

namespace {

// The text broken into lines of the width at any character; a character wider than the
// width still takes a line of its own.
QStringList BreakAnywhere(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines;
}

} // namespace

QStringList ElidePathToLines(const QString& path, const QFont& font, int width, int lines)
{
    lines = std::max(lines, 1);
    width = std::max(width, 1);
    QStringList broken = BreakAnywhere(path, font, width);
    if (broken.size() <= lines)
        return broken;
    // Breaking anywhere leaves part of a character's width unused at each line's end, so the
    // elided text is shortened until its lines fit.
    const QFontMetrics metrics(font);
    const int step = std::max(metrics.averageCharWidth(), 1);
    for (int budget = width * lines; budget > width; budget -= step) {
        broken = BreakAnywhere(metrics.elidedText(path, Qt::ElideMiddle, budget), font, width);
        if (broken.size() <= lines)
            return broken;
    }
    return {metrics.elidedText(path, Qt::ElideMiddle, width)};
}

TPathLabel::TPathLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void TPathLabel::SetPath(const QString& path)
{
    WholePath = path;
    setToolTip(path);
    ShowPath();
}

void TPathLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    ShowPath();
}

void TPathLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ShowPath();
}

void TPathLabel::ShowPath()
{
    const int lines = std::max(contentsRect().height() / fontMetrics().lineSpacing(), 1);
    setText(ElidePathToLines(WholePath, font(), contentsRect().width(), lines).join('\n'));
}
