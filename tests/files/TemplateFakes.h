#pragma once

#include "files/TemplateEditing.h"
#include "model/LumTemplate.h"

#include <vector>

// The open document as the template editor sees it, on the interface the
// test needs (ITemplateDocument or one built on it): whether it is open,
// its template, the applications it was given (mode by mode; refused ones
// too) and the language.
template <class Interface> class FakeTemplateDocumentOf : public Interface {
public:
    bool open = true;
    bool applies = true;
    int language = 17;
    TLumTemplate document;
    std::vector<int> applied;

    bool GetTemplate(TLumTemplate& target) override
    {
        if (!open)
            return false;
        target.Assign(document);
        return true;
    }
    bool ApplyTemplate(const TLumTemplate& source, int mode) override
    {
        applied.push_back(mode);
        if (!open || !applies)
            return false;
        document.Assign(source);
        return true;
    }
    bool HasDocument() override { return open; }
    int GetLanguage() override { return language; }
};

using FakeTemplateDocument = FakeTemplateDocumentOf<ITemplateDocument>;
