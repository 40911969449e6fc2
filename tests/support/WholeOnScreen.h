#pragma once

#include <QRect>

#include <string>
#include <vector>

class QScrollArea;
class QWidget;

// The scroll area that FitIntoWorkArea shows the form's contents in while they do not fit,
// or nothing while they fit.
QScrollArea* FitScrollArea(QWidget& form);

// The captions of the shown form's buttons that cannot be brought whole into its view,
// scrolling its contents where they scroll.
std::vector<std::string> ButtonsOutOfReach(QWidget& form);

// The captions of the named buttons of the shown form that are not whole in its view,
// wherever its contents are scrolled to; a caption that no shown button has is named too.
std::vector<std::string> ButtonsOutOfView(QWidget& form, const std::vector<std::string>& captions);

// Fits the form into the work area and shows it: its frame lies in the area, its answers (the
// named buttons) stay in view wherever its contents scroll, and every other button is within
// reach. The form is hidden again.
void ExpectFitsWithAnswersInView(QWidget& form, const QRect& workArea, const std::vector<std::string>& answers);

// The work area of the screen the tests run on, whatever its size.
QRect TestScreenWorkArea();
