#include "core/ui/LumWindowWiring.h"

#include "core/OrinManager.h"
#include "core/ui/LumMarkFiller.h"
#include "images/ui/ImgWnLUM.h"

TImageWndLUM* CreateDocumentLumWindow(
    TImageWindowHost* host, TImageWindowDocument* document, TLumTraceDocument* trace, QWidget* parent)
{
    TImageWndLUM* lum = CreateLumImageWindow(host, document, parent);
    lum->SetTraceDocument(trace);
    lum->SetMarkFiller(FillLumMarks);
    lum->SetVisibleDiscontinuities([](int& number, tagDiscontinuityFixed& record) {
        TOrinManager* manager = TOrinManager::Current();
        return manager != nullptr && manager->GetNextVisibleDiscontinuity(number, record);
    });
    lum->SetDepthConverter([](double recorded) {
        double depth[2] = { recorded, recorded };
        if (TOrinManager* manager = TOrinManager::Current())
            manager->ConvertDepth(1, depth);
        return depth[1];
    });
    return lum;
}
