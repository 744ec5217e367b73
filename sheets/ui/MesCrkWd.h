#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TNumEdit;

// The width link dialog: the number of the width record to link to a
// discontinuity. OK closes it only for a width that no discontinuity links
// yet; for a linked one it says so and stays open. The caller sets the
// number field's range, shows the dialog modally and frees it.
class TLinkWidthDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLinkWidthDlg(int language, QWidget* parent = nullptr);
    ~TLinkWidthDlg() override;

    TNumEdit& WidthNum() const { return *widthNum_; }
    QPushButton& OKBtn() const { return *okBtn_; }
    QPushButton& CancelBtn() const { return *cancelBtn_; }

    void OKBtnClick();

private:
    int language_;
    QLabel* labEdit_ = nullptr;
    TNumEdit* widthNum_ = nullptr;
    QPushButton* okBtn_ = nullptr;
    QPushButton* cancelBtn_ = nullptr;
};
