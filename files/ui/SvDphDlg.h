#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

// Asks whether an old-format save or an export writes the recorded or the
// adjusted depths. Made for each question and deleted after it; only the
// radio buttons are read afterwards, so closing it by its close box counts
// as their state.
class TLmdDepthCheckDlg : public QDialog {
    Q_OBJECT
public:
    // language 17 Japanese, any other English.
    explicit TLmdDepthCheckDlg(int language, QWidget* parent = nullptr);
    ~TLmdDepthCheckDlg() override;

    QLabel* Label1() const { return label_; }
    QRadioButton* RecordDepth() const { return record_; }
    QRadioButton* AdjustedDepth() const { return adjusted_; }
    QPushButton* BitBtn1() const { return ok_; }

    // Each click warns that the file will not open in this program again.
    void AdjustedDepthClick();

private:
    int language_;
    QLabel* label_;
    QRadioButton* record_;
    QRadioButton* adjusted_;
    QPushButton* ok_;
};
