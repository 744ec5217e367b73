#pragma once

#include <QIcon>
#include <QString>

// The pictures of the main window's tool buttons and the program's own
// icon, drawn in code so they scale and need no image files. A button's
// picture has a normal and a disabled (grey) state.
QIcon ToolButtonPicture(const QString& buttonName);
QIcon ProgramIcon();
