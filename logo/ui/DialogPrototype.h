#pragma once

#include "platform/ui/Fonts.h"

#include <QDialog>
#include <QString>
#include <string>

class QFont;

// The texts both dialogs take from the calling program's version block; all
// empty when the block cannot be read.
struct TVersionTexts {
    QString product;
    QString productRest;
    QString version;
    QString legalNotice;
    size_t productBytes = 0; // of the first part, as stored
};
TVersionTexts LoadVersionTexts(const std::string& programPath);

QStringList LatinFamilies();
QStringList JapaneseFamilies();

// Base of the about and logo dialogs. Created by one export call on the
// stack of that call and deleted before it returns; the owner window, when
// given, is the caller's and outlives the dialog. Esc and closing the window
// are no commands of these dialogs, so reject() does nothing.
class TDialogPrototype : public QDialog {
public:
    TDialogPrototype(void* programInstance, QWidget* parent, int templateId, Qt::WindowFlags flags);
    ~TDialogPrototype() override;

    void reject() override { }

private:
    void* programInstance_;
    int templateId_;
};
