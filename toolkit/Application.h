#pragma once

#include <QString>

class QApplication;
class QWidget;

namespace toolkit {

// Settings every program of ours applies to its QApplication before building a window: the
// same widget style and the program's own palette on every desktop, whatever its theme, and no
// quitting behind the screens' backs.
void setUpApplication(QApplication &app);

// The modal message box: the text, one OK button, no icon, the program's name as caption.
// Returns when the learner presses OK; no window takes input while it is open.
void showMessageBox(QWidget *parent, const QString &text);

inline constexpr const char *kProgramName = "Quillora";

} // namespace toolkit
