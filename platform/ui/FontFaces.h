#pragma once

// The faces the program's forms name are those of the Windows program: "ＭＳ
// Ｐゴシック" and "ＭＳ ゴシック" for Japanese text, Arial, MS Sans Serif, Times
// New Roman and Courier New for Latin text. Few machines here have them, and
// each would pick another stand-in. One table names the faces the program
// installs for them (IPA Gothic and the Liberation faces, scripts/packages.sh),
// Japanese glyphs of a Latin face coming from IPA Gothic, so text looks the
// same on every machine. Installed once for the whole application, after its
// QApplication is made and before the first window.
void InstallFontSubstitutions();
