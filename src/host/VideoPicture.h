#pragma once

#include <QVideoFrame>
#include <QWidget>

class QVideoSink;

namespace host {

// A video's picture as an ordinary child widget: the latest frame of a sink it is given,
// scaled to fit and centred on black. It has no window of its own, so it moves between
// windows like any child and takes all it holds along when destroyed (the media framework's
// own video window never releases the backing store it paints into without a graphics API).
// The sink is not the picture's: a display destroyed while the video plays takes the picture
// along, and the player's pipeline must not lose its sink in the middle of playing.
class VideoPicture : public QWidget
{
    Q_OBJECT

public:
    VideoPicture(QWidget* parent, const QVideoSink& sink);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void TakeFrame(const QVideoFrame& frame);

    QVideoFrame Frame;
};

} // namespace host
