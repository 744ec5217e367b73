/*
 * Makes a Lum window and gives it callbacks that fetch its marks, visible discontinuities and
 * converted depths. The callbacks look up the current manager when they run, so they follow a
 * change of document and must cope with none.
 */
#include "core/ui/LumWindowWiring.h"

#include "core/OrinManager.h"
#include "core/ui/LumMarkFiller.h"
#include "images/DrawLines.h"
#include "images/ui/ImgWnLUM.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

TImageWndLUM* CreateDocumentLumWindow(
    TImageWindowHost* host, TImageWindowDocument* document, TLumTraceDocument* trace, QWidget* parent)
{
    TImageWndLUM* lum = CreateLumImageWindow(host, document, parent);
    lum->SetTraceDocument(trace);
    lum->SetMarkFiller([lum](TDrawLines& overlay) {
        // The active window's view is the document's: linked sheets follow it.
        auto* sub = qobject_cast<QMdiSubWindow*>(lum->parentWidget());
        TOrinManager* manager = TOrinManager::Current();
        // Only the active child may move the document's view depth; a background window filling
        // its marks would otherwise drag the sheets along. The smaller depth is the top whichever
        // way the overlay runs.
        if (manager && sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub)
            manager->SetViewDepth(std::min(overlay.TopDepth(), overlay.BottomDepth()));
        FillLumMarks(overlay);
    });
    lum->SetVisibleDiscontinuities([](int& number, tagDiscontinuityFixed& record) {
        TOrinManager* manager = TOrinManager::Current();
        return manager != nullptr && manager->GetNextVisibleDiscontinuity(number, record);
    });
    lum->SetDepthConverter([](double recorded) {
        // The manager converts a pair in place, so one depth fills both ends. With no manager the
        // recorded depth comes back unchanged.
        double depth[2] = { recorded, recorded };
        if (TOrinManager* manager = TOrinManager::Current())
            manager->ConvertDepth(1, depth);
        return depth[1];
    });
    return lum;
}
