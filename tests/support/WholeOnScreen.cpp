#include "support/WholeOnScreen.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

std::vector<std::string> ButtonsOutOfReach(QWidget& form)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* area = form.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    std::vector<std::string> out;
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&form))
            continue;
        if (area != nullptr)
            area->ensureWidgetVisible(button, 0, 0);
        const QRect place(button->mapTo(&form, QPoint(0, 0)), button->size());
        if (!form.rect().contains(place))
            out.push_back(button->text().toStdString());
    }
    return out;
}

QRect TestScreenWorkArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}
