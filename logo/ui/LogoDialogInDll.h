#pragma once

#include "logo/LogoLayout.h"
#include "logo/ui/DialogPrototype.h"
#include "logo/ui/StaticText.h"

#include <QBrush>
#include <QImage>
#include <QTimer>
#include <array>
#include <string>

// The borderless start-up logo: bands, emblem, mark and six text items laid
// out from the window size, centred on the screen. It closes when the display
// time has passed, on Enter, or on a click on the frame that covers it. The
// pictures, brushes, fonts and text items live as long as the dialog; child
// widgets are owned by it.
class TLogoDialogInDll : public TDialogPrototype {
public:
    static constexpr int kTemplate = 105;
    static constexpr int kJapanese = 17;

    // Negative display time: no timer; the logo waits for a click or Enter.
    TLogoDialogInDll(void* programInstance, QWidget* parent, const std::string& programPath, void* module,
        int displayTime, int language);

    const TLogoLayout& Layout() const { return layout_; }

    enum TextItem { Product, ProductRest, Version, LegalLine1, LegalLine2, Notice, TextItemCount };
    const TStaticText& Text(TextItem item) const { return texts_[item]; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage Render() const;
    void Finish();

    std::string programPath_;
    void* module_;
    int displayTime_;
    TLogoLayout layout_;
    std::array<TStaticText, TextItemCount> texts_;
    QBrush bandBrush_;
    QBrush patternBrush_;
    QImage emblem_;
    QImage mark_;
    QImage markMask_;
    QTimer timer_;
};
