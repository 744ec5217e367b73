#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct TVersionBlock;

// The arithmetic of the about box and the start-up logo, kept apart from the
// widgets so it can be checked without a display. Rectangles follow the
// drawing convention of the dialogs: right and bottom lie just outside.

struct TLogoRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const TLogoRect&) const = default;
};

struct TLogoPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TLogoPoint&) const = default;
};

// Text anchor of a logo text item: x is the left edge, the right edge or the
// centre of the text; y is always its top.
enum class TTextAlign : uint8_t { LeftTop = 0, Right = 2, Centre = 6 };

int TextLeft(TTextAlign align, int x, int textWidth);

// The product name split for two lines: at the word "for" standing alone,
// the first part ends before the blank in front of it and the rest starts at
// "for". Without such a word the rest is empty.
struct TProductName {
    std::string first;
    std::string rest;
};
TProductName SplitProductName(const std::string& name);

// "Version 2.00  Release"; empty when no block could be read.
std::string VersionText(const TVersionBlock& block, bool blockRead);

// Dialog units to pixels, from the average character width and the height of
// the dialog's font, rounded to the nearest pixel.
int DialogBaseUnitX(int alphabetWidth);
int DialogUnitsToPixelsX(int units, int baseX);
int DialogUnitsToPixelsY(int units, int baseY);

inline constexpr int kEmblemWidth = 204;
inline constexpr int kEmblemHeight = 210;
inline constexpr int kMarkWidth = 124;
inline constexpr int kMarkHeight = 21;
inline constexpr int kLongProductBytes = 20;

struct TLogoFontHeights {
    int a = 0; // version
    int b = 0; // legal notice
    int c = 0; // fixed legal lines
};
TLogoFontHeights LogoFontHeights(int height, bool japanese);

// The product name's font height: H / 8, or for a first part of 20 bytes or
// more, the height that draws it about 0.6 of the width across, from its width
// measured in font A.
int ProductFontHeight(int width, int height, size_t firstPartBytes, int firstPartWidthInFontA);

// Everything the logo places, from its window width and height (the client
// area is the whole window, so the client bottom is the height).
struct TLogoLayout {
    TLogoRect upperBand;
    TLogoRect lowerBand;
    int lineStep = 0;
    TLogoPoint product;
    TLogoPoint productRest;
    TLogoPoint version;
    TLogoPoint legalLine1;
    TLogoPoint legalLine2;
    TLogoPoint notice;
    TLogoRect background;
    TLogoRect ellipse;
    TLogoRect emblem;
    TLogoRect mark;
    int separatorLeft = 0;
    int separatorRight = 0;
    int separatorY1 = 0;
    int separatorY2 = 0;
};
TLogoLayout ComputeLogoLayout(int width, int height);
