#pragma once

#include "sheets/DepthGraphLayout.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QPushButton;

// The adjusted-depth graph: recorded depth to the right, adjusted depth
// upward, the adjustment line through its ends, a red cross and the labels
// of the document's top and bottom and of every adjustment point, with
// additional lines to the axes when asked. Made by the depth sheet for one
// modal showing and read from the current document manager as it paints.
class TCrcDepthGraphDlg final : public QDialog {
    Q_OBJECT
public:
    explicit TCrcDepthGraphDlg(int language, QWidget* parent = nullptr);
    ~TCrcDepthGraphDlg() override;

    QWidget& GrArea() const;
    QCheckBox& DispSupLine() const { return *dispSupLine_; }
    QPushButton& OKBtn() const { return *okBtn_; }
    // The graph as the paint box shows it now.
    tagDepthGraph CurrentLayout() const;

private:
    class PaintBox;
    void GrAreaPaint(QPainter& canvas);

    int language_;
    PaintBox* grArea_ = nullptr;
    QFrame* panel1_ = nullptr;
    QCheckBox* dispSupLine_ = nullptr;
    QPushButton* okBtn_ = nullptr;
};
