#include "logo/LogoLayout.h"
#include "logo/ui/LogoDialogInDll.h"
#include "platform/VersionBlock.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

using Item = TLogoDialogInDll::TextItem;

// The logo built for this program, whose block names "LUMO Image Processing
// for Linux": a first part of 21 bytes, so the product font is scaled.
TEST(LogoDialog, TextItemsSitWhereTheLayoutPutsThemInTheFontsOfTheLanguage)
{
    for (int language : { 9, 17 }) {
        SCOPED_TRACE(language);
        const bool japanese = language == TLogoDialogInDll::kJapanese;
        TLogoDialogInDll logo(nullptr, nullptr, CurrentProgramPath(), nullptr, -1, language);
        const int w = logo.width();
        const int h = logo.height();
        const TLogoLayout& l = logo.Layout();
        EXPECT_EQ(l.upperBand, ComputeLogoLayout(w, h).upperBand);

        const struct {
            Item item;
            TLogoPoint at;
        } places[] = {
            { Item::Product, l.product },
            { Item::ProductRest, l.productRest },
            { Item::Version, l.version },
            { Item::LegalLine1, l.legalLine1 },
            { Item::LegalLine2, l.legalLine2 },
            { Item::Notice, l.notice },
        };
        for (const auto& p : places)
            EXPECT_EQ(logo.Text(p.item).At(), p.at) << p.item;

        EXPECT_EQ(logo.Text(Item::Product).Text(), "LUMO Image Processing");
        EXPECT_EQ(logo.Text(Item::ProductRest).Text(), "for Linux");
        EXPECT_EQ(logo.Text(Item::Version).Text(), "Version 2.01  Build 7");
        EXPECT_EQ(logo.Text(Item::Notice).Text(), "Copyright (C) 2026 Vorn Systems");

        // Font cells no taller than the layout's heights, and not much smaller.
        const TLogoFontHeights heights = LogoFontHeights(h, japanese);
        const struct {
            Item item;
            int height;
        } fonts[]
            = { { Item::Version, heights.a }, { Item::Notice, heights.b }, { Item::LegalLine1, heights.c } };
        for (const auto& f : fonts) {
            const int cell = QFontMetrics(logo.Text(f.item).Font()).height();
            EXPECT_LE(cell, f.height) << f.item;
            EXPECT_GE(cell, f.height - 2) << f.item;
        }
        const QFont legal = logo.Text(Item::LegalLine2).Font();
        EXPECT_EQ(QFontInfo(legal).family(), japanese ? "IPAGothic" : "Liberation Sans");
        EXPECT_TRUE(QFontMetrics(legal).inFont(japanese ? QChar(0x672C) : QChar('T')));

        // The long first part is drawn at about 0.6 of the width, within the band.
        const QFont product = logo.Text(Item::Product).Font();
        EXPECT_TRUE(product.italic());
        const int drawn = QFontMetrics(product).horizontalAdvance(logo.Text(Item::Product).Text());
        EXPECT_GT(drawn, 4 * w / 10);
        EXPECT_LE(l.product.x + drawn, l.upperBand.right);
    }
}

} // namespace
