#pragma once

#include "core/OrinAddOnInterface.h"

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

class TChildFormSeam;
class TOrinManager;
struct TLumTemplate;

// What the manager interface needs besides the manager: forms as the
// widgets add-ons see, the main window, the program's command line, and
// whether an add-on call is running (work that would reset the document or
// replace the manager then waits for it to return). Implemented by the
// add-on host; outlives the interface object.
class TAddOnInterfaceHost {
public:
    virtual QWidget* WidgetOf(TChildFormSeam* form) = 0;
    virtual TChildFormSeam* FormOf(QWidget* widget) = 0;
    // The main window, after the message that place 57 shows; null
    // without an application object.
    virtual void* ProcessHandle() = 0;
    virtual std::vector<std::string> CommandLine() = 0;
    virtual bool InAddOnCall() const = 0;
    // Runs the work after the outermost add-on call has returned.
    virtual void Defer(std::function<void()> work) = 0;

protected:
    ~TAddOnInterfaceHost() = default;
};

// The manager interface handed to add-ons: the binary object of
// core/OrinAddOnInterface.h, whose places forward to the document manager.
// One object lives for the whole run, owned by the add-on host, and is
// bound to the manager of the moment (Bind, from TOrinManager::AttachAddOns
// and the manager's destructor); while there is none every place answers
// 0, false or nothing, so no add-on reaches a deleted manager. No exception
// leaves a place. Templates that place 1 hands out are kept here until
// place 2 takes them back or the object goes.
class TOrinManagerIF : public OrinAddOn::TOrinManagerIF {
public:
    explicit TOrinManagerIF(TAddOnInterfaceHost& host);
    ~TOrinManagerIF();
    TOrinManagerIF(const TOrinManagerIF&) = delete;
    TOrinManagerIF& operator=(const TOrinManagerIF&) = delete;

    void Bind(TOrinManager* manager) { manager_ = manager; }
    TOrinManager* Manager() const { return manager_; }
    TAddOnInterfaceHost& Host() const { return host_; }
    // The object behind a pointer an add-on passes back; null for null.
    static TOrinManagerIF* Of(OrinAddOn::TOrinManagerIF* object)
    {
        return static_cast<TOrinManagerIF*>(object);
    }

    // A copy made by place 1 is remembered; place 2 frees only those.
    void KeepTemplate(TLumTemplate* copy);
    bool FreeTemplate(TLumTemplate* copy);

    static const OrinAddOn::TOrinManagerIFTable& Table();

private:
    TOrinManager* manager_ = nullptr;
    TAddOnInterfaceHost& host_;
    std::set<TLumTemplate*> templates_;
};

namespace addoninterface {

// The size protocol of texts that go out with a size (see the public
// header); a buffer without a size is not handled here.
int TextBySize(const std::string& text, char* buffer, int* size);
// Copies the text into a buffer of that size, cut where it fits without
// splitting a double-byte character.
void CopyText(char* buffer, std::size_t size, const std::string& text);
// The text of a fixed field that need not be terminated.
std::string FieldText(const char* field, std::size_t size);
// Between the add-on's template record and the program's. Into the add-on's
// record only the choice lists it points at are filled.
void TemplateFromAddOn(const OrinAddOn::TLumTemplate& source, TLumTemplate& target);
void TemplateToAddOn(const TLumTemplate& source, OrinAddOn::TLumTemplate& target);

} // namespace addoninterface
