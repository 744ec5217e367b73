#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QTableWidget;

// The image choice form: the linked image files with their depth ranges,
// one to pick with OK or a double click. Its user clears it, adds the
// images, runs it modally and reads SelectedImage after Accepted.
class TImageSelectFrm : public QDialog {
    Q_OBJECT
public:
    explicit TImageSelectFrm(int language, QWidget* parent = nullptr);

    void ClearList();
    void AddImage(const QString& fileName, double top, double bottom);
    int Count() const { return count_; }
    // The chosen image (0-based), -1 when none is.
    int SelectedImage() const;

    QTableWidget* ImgFileList;
    QPushButton* OkButton;
    QPushButton* CancelButton;

    void ImgFileListDblClick();

private:
    int count_ = 0;
};
