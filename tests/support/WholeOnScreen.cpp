#include "support/WholeOnScreen.h"

#include "core/forms/FormPlacement.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QAbstractButton* ShownButton(QWidget& form, const std::string& caption)
{
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&form) && button->text().toStdString() == caption)
            return button;
    return nullptr;
}

// Whether the button lies whole in the form and, inside the scroll area, in its viewport.
bool IsInView(QWidget& form, const QScrollArea* area, const QWidget& button)
{
    const QRect place(button.mapTo(&form, QPoint(0, 0)), button.size());
    if (!form.rect().contains(place))
        return false;
    if (area == nullptr || !area->isAncestorOf(&button))
        return true;
    const QWidget& viewport = *area->viewport();
    return QRect(viewport.mapTo(&form, QPoint(0, 0)), viewport.size()).contains(place);
}

} // namespace

QScrollArea* FitScrollArea(QWidget& form)
{
    return form.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
}

std::vector<std::string> ButtonsOutOfReach(QWidget& form)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QScrollArea* area = FitScrollArea(form);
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

std::vector<std::string> ButtonsOutOfView(QWidget& form, const std::vector<std::string>& captions)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QScrollArea* area = FitScrollArea(form);
    std::vector<std::string> out;
    for (const std::string& caption : captions) {
        const QAbstractButton* button = ShownButton(form, caption);
        bool inView = button != nullptr;
        for (const bool atEnd : {false, true}) {
            if (area != nullptr)
                for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
                    bar->setValue(atEnd ? bar->maximum() : bar->minimum());
            inView = inView && IsInView(form, area, *button);
        }
        if (!inView)
            out.push_back(caption);
    }
    return out;
}

void ExpectFitsWithAnswersInView(QWidget& form, const QRect& workArea, const std::vector<std::string>& answers)
{
    SCOPED_TRACE(std::to_string(workArea.width()) + " x " + std::to_string(workArea.height()));
    FitIntoWorkArea(form, workArea);
    form.show();
    EXPECT_LE(form.frameGeometry().width(), workArea.width());
    EXPECT_LE(form.frameGeometry().height(), workArea.height());
    EXPECT_EQ(std::vector<std::string>(), ButtonsOutOfView(form, answers));
    EXPECT_EQ(std::vector<std::string>(), ButtonsOutOfReach(form));
    form.hide();
}

QRect TestScreenWorkArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}
