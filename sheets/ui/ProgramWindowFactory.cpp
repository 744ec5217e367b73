/*
 * Makes the data sheets as subwindows of the main window's MDI area and finds, counts, activates
 * and releases them for the data-window control. forms_ keeps the latest form of each member,
 * while the indexed calls go through Children(), which lists the area's subwindows afresh each
 * time. A released window is marked before its deferred deletion, so it drops out of that list at
 * once.
 */
#include "sheets/ui/ProgramWindowFactory.h"

#include "core/OrinManager.h"
#include "core/ui/ImageWindowFrame.h"
#include "core/ui/ProgramFonts.h"
#include "sheets/ui/CrcDepth.h"
#include "sheets/ui/CrcDirDp.h"
#include "sheets/ui/InfoDlg.h"
#include "sheets/ui/MesCrack.h"
#include "sheets/ui/MesWidth.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Marks a child the control released, which stays in the area until the
// event loop deletes it.
const char* const kReleased = "orinReleased";

} // namespace

std::unique_ptr<TLumDataWindowControlSeam> TProgramWindowFactory::CreateDataWindowControl()
{
    TOrinManager* manager = TOrinManager::Current();
    if (!manager || !area_)
        return TStandInWindowFactory::CreateDataWindowControl();
    // The base is private, so the conversion has to happen here inside the class; make_unique
    // could not do it.
    TDataWindowForms& forms = *this;
    return std::make_unique<TLumDataWindowControl>(*manager, forms);
}

std::unique_ptr<TProgramFontsSeam> TProgramWindowFactory::CreateFonts()
{
    return std::make_unique<TProgramFonts>();
}

bool TProgramWindowFactory::CreateDataWindow(int member, int kind)
{
    if (!area_)
        return false;
    TOrinManager* manager = TOrinManager::Current();
    const int language = manager ? manager->GetLanguage() : 9;
    QWidget* form = nullptr;
    switch (member) {
    case dwDepthSheet:
        form = new TSheetCorrectDepth(language);
        break;
    case dwDirectionSheet:
        form = new TSheetCorrectDirDip(language);
        break;
    case dwDiscontinuitySheet:
        form = new TSheetMesCrack(language);
        break;
    case dwWidthSheet:
        form = new TSheetMesWidth(language);
        break;
    case dwAnalysisInfo:
        form = new TDocInformation(language);
        break;
    default:
        return false;
    }
    form->setProperty("Tag", kind);
    // Taken before the area gets the form, because adding it may resize it.
    const QSize design = form->size();
    // The information window keeps its size: no sizing border, no maximize.
    const Qt::WindowFlags flags = member == dwAnalysisInfo
        ? Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint
        : Qt::WindowFlags();
    QMdiSubWindow* sub = area_->addSubWindow(form, flags);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Adds the frame to the design size: for a form of 600 x 400 and a frame taking 8 x 30, the
    // subwindow becomes 608 x 430.
    sub->resize(sub->size() + design - sub->contentsRect().size());
    // A form with a limited width passes the limit on to its frame, which could otherwise be
    // dragged wider than the form.
    if (form->maximumWidth() < QWIDGETSIZE_MAX)
        sub->setMaximumWidth(form->maximumWidth() + sub->width() - sub->contentsRect().width());
    forms_[member] = form;
    sub->show();
    return true;
}

TDataSheetSeam* TProgramWindowFactory::DataWindow(int member)
{
    if (member < 0 || member >= 6)
        return nullptr;
    // Null for an empty slot, for a form already deleted, which the QPointer notices, and for a
    // form that is no data sheet.
    return dynamic_cast<TDataSheetSeam*>(forms_[member].data());
}

QList<QWidget*> TProgramWindowFactory::Children() const
{
    QList<QWidget*> children;
    if (!area_)
        return children;
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (sub->widget() && !sub->property(kReleased).toBool())
            children.append(sub->widget());
    return children;
}

int TProgramWindowFactory::MdiChildCount()
{
    return static_cast<int>(Children().size());
}

TChildFormSeam* TProgramWindowFactory::MdiChild(int index)
{
    const QList<QWidget*> children = Children();
    if (index < 0 || index >= children.size())
        return nullptr;
    return TQtChildForm::Of(*children[index]);
}

// Later children move down by one after a release, so a loop over the indexes should run from the
// last to the first.
void TProgramWindowFactory::ReleaseMdiChild(int index)
{
    const QList<QWidget*> children = Children();
    if (index < 0 || index >= children.size())
        return;
    QWidget* form = children[index];
    // The slot is cleared now, since its QPointer would keep pointing to the form until the event
    // loop deletes it.
    for (QPointer<QWidget>& known : forms_)
        if (known == form)
            known = nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        sub->setProperty(kReleased, true);
        sub->deleteLater();
    } else {
        form->deleteLater();
    }
}

TChildFormSeam* TProgramWindowFactory::ActiveMdiChild()
{
    QMdiSubWindow* sub = area_ ? area_->activeSubWindow() : nullptr;
    return sub && sub->widget() ? TQtChildForm::Of(*sub->widget()) : nullptr;
}

void TProgramWindowFactory::Reactivate(TChildFormSeam* child)
{
    if (!area_ || !child)
        return;
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (sub->widget() && TQtChildForm::Of(*sub->widget()) == child) {
            // Activating the window that is already active is skipped.
            if (area_->activeSubWindow() != sub)
                area_->setActiveSubWindow(sub);
            return;
        }
}
