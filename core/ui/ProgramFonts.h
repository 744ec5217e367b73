#pragma once

#include "core/DocumentSeams.h"

#include <QFont>

// The form font and the grid font of one document manager: the
// application's default size in a face that has Japanese glyphs, so that
// both languages' texts show in every window. Never changed once made.
class TProgramFonts final : public TProgramFontsSeam {
public:
    TProgramFonts();
    void AssignFormFont(QFont& font) const override { font = form_; }
    void AssignGridFont(QFont& font) const override { font = grid_; }

private:
    QFont form_;
    QFont grid_;
};
