#include "core/forms/PathLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>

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

// The path's parts, each with the separator that ends it.
QStringList PathParts(const QString& path)
{
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < path.size(); ++i)
        if (path[i] == '\\' || path[i] == '/') {
            parts.append(path.mid(start, i + 1 - start));
            start = i + 1;
        }
    if (start < path.size())
        parts.append(path.mid(start));
    return parts;
}

// The widest hint line that a tip on the widget's screen shows whole: the tip's frame and
// margins, as the style draws them, take the rest of the screen's width.
int HintWidth(const QWidget& widget)
{
    const QScreen* screen = widget.screen();
    const int frame = widget.style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, &widget);
    return screen->availableGeometry().width() - 2 * (2 * frame + 2);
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

QString PathHintText(const QString& path, const QFont& font, int width)
{
    width = std::max(width, 1);
    const QFontMetrics metrics(font);
    QStringList lines;
    QString line;
    for (const QString& part : PathParts(path)) {
        if (metrics.horizontalAdvance(line + part) <= width) {
            line += part;
            continue;
        }
        if (!line.isEmpty())
            lines.append(line);
        QStringList broken = BreakAnywhere(part, font, width);
        line = broken.takeLast();
        lines.append(broken);
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines.join('\n');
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

// The hint is the whole path, in lines that fit the screen where it is wider.
bool TPathLabel::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || WholePath.isEmpty())
        return QLabel::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), PathHintText(WholePath, QToolTip::font(), HintWidth(*this)), this);
    return true;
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
