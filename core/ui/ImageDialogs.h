#pragma once

#include "core/DocumentSeams.h"

#include <string>
#include <vector>

class QWidget;
class TStandInWindowFactory;
struct tagLumImageHeader;

// The program's image forms behind the window factory's calls: the image
// property dialog, the image choice form and the image capture, each made
// for one call on the parent given (the main window) in the current
// manager's language. A window factory forwards to these.
int RunImagePropertyDialog(tagLumImageHeader& header, int language, QWidget* parent);
int RunImageChoice(const std::vector<TImageChoiceRow>& rows, QWidget* parent);
void PrintChildCapture(
    TChildFormSeam& window, const std::string& caption, int left, int top, int width, int height);
int SaveChildCapture(TChildFormSeam& window, int left, int top, int width, int height);

// Fills the factory's image hooks with the forms above.
void AttachImageDialogs(TStandInWindowFactory& factory, QWidget* parent);
