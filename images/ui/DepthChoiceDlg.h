#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TNumEdit;

// The depth question: a depth within MinDepth..MaxDepth, starting at Depth.
// Created by its caller for one question and deleted by it; the caller
// reads Depth after OK.
class TSpecifyDepthDlg : public QDialog {
    Q_OBJECT
public:
    // The caption and Cancel caption start as "深度指定" / "Read From..."
    // and "ｷｬﾝｾﾙ(&C)" / "&Cancel"; callers may set their own.
    explicit TSpecifyDepthDlg(int language, QWidget* parent = nullptr);

    double MinDepth = 0; // metres
    double MaxDepth = 0;
    int Depth = 0; // 1e-5 m: in the current depth, out the chosen one

    TNumEdit* EditDepth;
    QLabel* DepthRange;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int language_;
};
