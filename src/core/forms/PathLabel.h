#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>

class QFont;

// The lines a path takes in a box of the width and as many lines in the font: broken
// anywhere, as a path has no words; where it needs more lines, its middle gives way to an
// ellipsis, so its start and its end stay.
QStringList ElidePathToLines(const QString& path, const QFont& font, int width, int lines);

// The path as a hint no wider than the width in the font: broken into lines after its
// separators, a part wider than the width broken anywhere. Its lines joined give the path.
QString PathHintText(const QString& path, const QFont& font, int width);

// A label that shows a path over as many lines as its height holds, whole where it fits,
// else elided in the middle, with the whole path as its hint, which wraps to stay inside its
// screen. "&" is shown as it is.
class TPathLabel : public QLabel
{
public:
    explicit TPathLabel(QWidget* parent = nullptr);

    void SetPath(const QString& path);
    const QString& Path() const { return WholePath; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowPath();

    QString WholePath;
};
