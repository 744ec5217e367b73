#pragma once

#include "files/TemplateEditing.h"

class QFont;

// What the template dialogs reach of the program: the open document (its
// template and the language) and the program's fonts for forms and grids.
// Implemented by the program over the current document manager; outlives
// the dialogs it is handed to.
class ITemplateDialogHost : public ITemplateDocument {
public:
    virtual void AssignFormFont(QFont& font) = 0;
    virtual void AssignGridFont(QFont& font) = 0;

protected:
    ~ITemplateDialogHost() = default;
};
