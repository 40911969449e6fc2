#include "host/VideoPicture.h"

#include <QPainter>
#include <QVideoSink>

namespace host {

// A picture made while the video is paused shows the frame the sink already holds.
VideoPicture::VideoPicture(QWidget* parent, const QVideoSink& sink) : QWidget(parent), Frame(sink.videoFrame())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&sink, &QVideoSink::videoFrameChanged, this, &VideoPicture::TakeFrame);
}

void VideoPicture::TakeFrame(const QVideoFrame& frame)
{
    Frame = frame;
    update();
}

void VideoPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Frame.paint(&painter, rect(), {Qt::black, Qt::KeepAspectRatio, {}});
}

} // namespace host
