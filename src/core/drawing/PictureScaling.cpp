#include "core/drawing/PictureScaling.h"

#include <QPainter>

namespace {

bool HoldsTrueColor(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

QImage InTrueColor(const QImage& picture)
{
    if (picture.isNull() || HoldsTrueColor(picture.format()))
        return picture;
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
}

QImage ScaledInTrueColor(const QImage& picture, QSize pixels, Qt::TransformationMode mode)
{
    if (picture.size() == pixels)
        return picture;
    return InTrueColor(picture).scaled(pixels, Qt::IgnoreAspectRatio, mode);
}

void DrawImageScaled(QPainter& painter, const QRectF& target, const QImage& image, const QRect& source)
{
    if (target.size() == QSizeF(source.size()))
        return painter.drawImage(target, image, QRectF(source));
    painter.drawImage(target, InTrueColor(image), QRectF(source));
}
