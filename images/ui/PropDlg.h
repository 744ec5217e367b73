#pragma once

#include "model/LumImageHeader.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TNumEdit;

// The image property dialog: the descriptive texts of an image header
// (locality, bore-hole number, operator, date, time) and its diameter to
// edit, beside its depth range and colour correction. Both languages have
// a panel of their own; the language chooses which one shows.
//
// Its user fills Header, runs it modally and, on Accepted, takes Header
// back: only the fields the user changed are copied in, each cut to its
// stored size without splitting a Shift-JIS character, so that a field
// left alone keeps its bytes whatever they are. OK without a change, or a
// change not confirmed, ends with Rejected.
class TPropertyDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPropertyDlg(int language, QWidget* parent = nullptr);

    tagLumImageHeader Header {};
    // Some field differs from what was shown.
    bool Changed() const;

    // The controls of one language's panel.
    struct TPanel {
        QWidget* panel;
        QLineEdit* place;
        QLineEdit* hole;
        QLineEdit* operatorName;
        QLineEdit* date;
        QLineEdit* time;
        QLineEdit* depth;
        TNumEdit* diameter;
        QLineEdit* colour;
    };
    const TPanel& Japanese() const { return japanese_; }
    const TPanel& English() const { return english_; }
    // The panel of the dialog's language.
    const TPanel& Shown() const { return language_ == 17 ? japanese_ : english_; }
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TPanel MakePanel(bool japanese);
    void FormShow();
    void CopyBack();

    int language_;
    TPanel japanese_ {};
    TPanel english_ {};
    // What the shown panel held after FormShow.
    QString shownPlace_, shownHole_, shownOperator_, shownDate_, shownTime_;
    double shownDiameter_ = 0;
};
