#include "core/drawing/PixelRatio.h"

#include "core/drawing/PictureScaling.h"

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

// The inverse of RoundEdge for a side of `device` pixels: the most logical pixels whose
// device pixels the side holds, at least 1 for a side that has any. The same rounding both
// ways, so a side that RoundEdge made gives its logical side back, and any other is drawn
// from its own pixels, one to one, never stretched.
int LogicalSide(int device, qreal ratio)
{
    if (device <= 0)
        return 0;
    int logical = static_cast<int>(std::floor((device + 0.5) / ratio)) + 1;
    while (logical > 1 && RoundEdge(logical, ratio) > device)
        --logical;
    return logical;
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
    return {LogicalSide(image.width(), ratio), LogicalSide(image.height(), ratio)};
}

void DrawImagePart(QPainter& painter, QPoint at, const QImage& image, const QRect& part)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect from = ToDeviceRect(part, ratio);
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || !qFuzzyCompare(toDevice.m11(), ratio) ||
        !qFuzzyCompare(toDevice.m22(), ratio)) {
        DrawImageScaled(painter, QRectF(QRect(at, part.size())), image, from);
        return;
    }
    TDevicePixels device(painter);
    const QRect onto = device.Rect(QRect(at, part.size()));
    device.DrawImage(onto, image, QRect(from.topLeft(), onto.size()));
}

void DrawImageOnto(QPainter& painter, const QRect& logical, const QImage& picture)
{
    TDevicePixels device(painter);
    device.DrawImage(device.Rect(logical), picture, picture.rect());
}

TDevicePixels::TDevicePixels(QPainter& painter) : Painter(painter), ToDevice(painter.deviceTransform())
{
    Painter.save();
    // The world transform that undoes the device's own scale: world coordinates become
    // device pixels.
    Painter.setWorldTransform(ToDevice.inverted() * Painter.worldTransform());
}

TDevicePixels::~TDevicePixels()
{
    Painter.restore();
}

int TDevicePixels::EdgeX(int x) const
{
    return static_cast<int>(std::lround(ToDevice.dx() + x * ToDevice.m11()));
}

int TDevicePixels::EdgeY(int y) const
{
    return static_cast<int>(std::lround(ToDevice.dy() + y * ToDevice.m22()));
}

QRect TDevicePixels::Rect(const QRect& logical) const
{
    const QPoint topLeft(EdgeX(logical.left()), EdgeY(logical.top()));
    const QPoint end(EdgeX(logical.left() + logical.width()), EdgeY(logical.top() + logical.height()));
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

int TDevicePixels::PixelX(int x) const
{
    return static_cast<int>(std::floor(ToDevice.dx() + (x + 0.5) * ToDevice.m11()));
}

int TDevicePixels::PixelY(int y) const
{
    return static_cast<int>(std::floor(ToDevice.dy() + (y + 0.5) * ToDevice.m22()));
}

void TDevicePixels::Fill(QPoint from, QPoint to, const QColor& color)
{
    Painter.fillRect(QRect(from, to), color);
}

void TDevicePixels::DrawImage(const QRect& target, const QImage& image, const QRect& source)
{
    if (target.size() != source.size()) {
        DrawImageScaled(Painter, QRectF(target), image, source);
        return;
    }
    const QRect held = source.intersected(image.rect());
    if (!held.isEmpty())
        Painter.drawImage(QRectF(QRect(target.topLeft() + held.topLeft() - source.topLeft(), held.size())), image,
                          QRectF(held));
}
