#pragma once

#include <QFont>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <string>

class QWidget;

// Small helpers the setup program's windows share.

QString ToQString(const std::string& utf8);
std::string ToUtf8(const QString& text);
// The setup text of the identifier in the language, as a QString.
QString SetupText(int id, int language);

// The dialog fonts: "ＭＳ Ｐ明朝" (progress window, Japanese title),
// "ＭＳ ゴシック" (Japanese pages), "Arial" (English pages) and "Times New
// Roman" (English title), each with the installed families that stand in.
QStringList MinchoFamilies();
QStringList GothicFamilies();
QStringList SansFamilies();
QStringList SerifFamilies();
QFont PointFont(const QStringList& families, int points);

// Dialog units of a font to pixels: a quarter of the average letter width
// across, an eighth of the cell height down.
QSize DialogUnits(const QFont& font, int x, int y);

// Message boxes of the installed Qt prompts open over widget while the
// object lives; the previous parent comes back after.
class TPromptsParent {
public:
    explicit TPromptsParent(QWidget* widget);
    ~TPromptsParent();
    TPromptsParent(const TPromptsParent&) = delete;
    TPromptsParent& operator=(const TPromptsParent&) = delete;

private:
    QPointer<QWidget> previous_;
    bool set_ = false;
};
