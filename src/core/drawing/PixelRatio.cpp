#include "core/drawing/PixelRatio.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

qreal RatioOverride = 0;

qreal AtLeastOne(qreal ratio)
{
    return std::max(ratio, qreal(1));
}

int RoundEdge(int logical, qreal ratio)
{
    return static_cast<int>(std::lround(logical * ratio));
}

} // namespace

qreal GetDrawingPixelRatio(const QWidget& widget)
{
    return AtLeastOne(RatioOverride > 0 ? RatioOverride : widget.devicePixelRatioF());
}

qreal GetDrawingPixelRatio(const QPainter& painter)
{
    const QPaintDevice* device = painter.isActive() ? painter.device() : nullptr;
    if (device == nullptr)
        return 1;
    if (device->devType() == QInternal::Widget)
        return GetDrawingPixelRatio(*static_cast<const QWidget*>(device));
    return AtLeastOne(device->devicePixelRatioF());
}

void SetDrawingPixelRatioOverride(qreal ratio)
{
    RatioOverride = ratio;
}

QRect ToDeviceRect(const QRect& logical, qreal ratio)
{
    const QPoint topLeft(RoundEdge(logical.left(), ratio), RoundEdge(logical.top(), ratio));
    const QPoint end(RoundEdge(logical.left() + logical.width(), ratio),
                     RoundEdge(logical.top() + logical.height(), ratio));
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

QSize ToDeviceSize(QSize logical, qreal ratio)
{
    return {RoundEdge(logical.width(), ratio), RoundEdge(logical.height(), ratio)};
}

QImage MakeImageAt(QSize logical, qreal ratio, QImage::Format format)
{
    ratio = AtLeastOne(ratio);
    if (logical.isEmpty())
        return {};
    QImage image(ToDeviceSize(logical, ratio), format);
    image.setDevicePixelRatio(ratio);
    return image;
}

bool FitImageAt(QImage& image, QSize logical, qreal ratio, QImage::Format format)
{
    if (!image.isNull() && GetLogicalSize(image) == logical && image.devicePixelRatio() == AtLeastOne(ratio))
        return true;
    image = MakeImageAt(logical, ratio, format);
    return false;
}

QSize GetLogicalSize(const QImage& image)
{
    const qreal ratio = image.devicePixelRatio();
    return {static_cast<int>(std::lround(image.width() / ratio)),
            static_cast<int>(std::lround(image.height() / ratio))};
}

void DrawImagePart(QPainter& painter, QPoint at, const QImage& image, const QRect& part)
{
    painter.drawImage(QRectF(QRect(at, part.size())), image, QRectF(ToDeviceRect(part, image.devicePixelRatio())));
}
