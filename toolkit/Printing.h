#pragma once

#include <QString>

class QWidget;

namespace toolkit {

struct PrintResult
{
    bool ok = false;
    QString problem; // a sentence for the learner when the print could not be made
};

// Prints the window's client area on the system's default printer, scaled to fit the page.
PrintResult printClientArea(QWidget &window);

} // namespace toolkit
