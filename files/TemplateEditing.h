#pragma once

#include "files/LumTemplateFile.h"
#include "model/LumTemplate.h"

#include <string>

// The open document as the template editor reaches it. Implemented above
// the files folder by the program, over the current document manager.
class ITemplateDocument {
public:
    // False when no document is open.
    virtual bool GetTemplate(TLumTemplate& target) = 0;
    // mode 0 keeps the choice numbers of the discontinuities, 1 looks them
    // up by name; false when refused (no document).
    virtual bool ApplyTemplate(const TLumTemplate& source, int mode) = 0;
    virtual bool HasDocument() = 0;
    // 17 Japanese, any other English.
    virtual int GetLanguage() = 0;

protected:
    ~ITemplateDocument() = default;
};

// What a file name holds for the template editor, by its extension of three
// characters in any case.
enum class TTemplateFileKind { None, OldAttribute, Template, DataFile };
TTemplateFileKind TemplateFileKindOf(const std::string& path);

// The item buttons of the template editor for the cursor row.
struct TTemplateListButtons {
    bool edit = false;
    bool add = false;
    bool remove = false;
    bool up = false;
    bool down = false;
};
// REC_DEPTH cannot go, nor the last of the orientation items (types 5 to 7).
TTemplateListButtons TemplateListButtons(const TLumTemplate& tpl, int row);

// The template editor's template and its two flags, with the commands that
// replace, save or apply it. Every question and failure goes through
// Prompts; the failure messages and save questions exist in Japanese only.
//
// Modified: set by every change of an item or of the title; cleared by New,
// a successful Open, Read standard template, a successful save or apply,
// and Exit. Document: the template is the open document's (taken when the
// editor is shown, or applied); cleared by New, a successful Open and a
// successful Save As. The path is the file that Save writes, set by Save As
// (the template's name holds it as text for the document).
//
// Owned by the editor dialog for the program's life; the document outlives it.
class TTemplateEditing {
public:
    explicit TTemplateEditing(ITemplateDocument& document);

    TLumTemplate& Template() { return tpl_; }
    const TLumTemplate& Template() const { return tpl_; }
    bool Modified() const { return modified_; }
    bool IsDocumentTemplate() const { return document_; }
    const std::string& Path() const { return path_; }
    bool HasName() const { return !path_.empty(); }
    int Language() const { return doc_.GetLanguage(); }
    bool HasDocument() const { return doc_.HasDocument(); }
    // The editor's caption, the title of its messages.
    std::string Caption() const;

    // On showing: the document's template, when one is open, replaces the
    // edited one unasked.
    void TakeDocumentTemplate();

    // Each command asks first when the template was modified; false when it
    // stopped or failed.
    bool New();
    bool Open();
    bool ReadStandard();
    bool Save();
    bool SaveAs();
    bool Apply(int mode);
    // True when the editor may close.
    bool Exit();

    // The title as typed (Shift-JIS).
    void SetTitle(const std::string& sjis);
    // Item changes; each sets the modified flag when it happened.
    void ReplaceItem(
        int n, const char* identifier, const char* displayName, int type, const tagItemChoiceList* choices);
    bool AddItem(const char* identifier, const char* displayName, int type, const tagItemChoiceList* choices);
    void DeleteItem(int n);
    void SwapItems(int a, int b);

private:
    // Yes saves first, No goes on, Cancel stops.
    bool AskBeforeReplace();
    bool WriteTo(const std::string& path);
    void Replace(const TLumTemplate& source);
    void Say(const char* text) const;

    ITemplateDocument& doc_;
    TLumTemplate tpl_;
    TLumTemplateFile file_;
    bool modified_ = false;
    bool document_ = false;
    std::string path_;
};
