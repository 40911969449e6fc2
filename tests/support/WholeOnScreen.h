#pragma once

#include <QRect>

#include <string>
#include <vector>

class QWidget;

// The captions of the shown form's buttons that cannot be brought whole into its view,
// scrolling its contents where they scroll.
std::vector<std::string> ButtonsOutOfReach(QWidget& form);

// The work area of the screen the tests run on, whatever its size.
QRect TestScreenWorkArea();
