/*
 * Lists image files with their depth ranges in a two-column table and reports the row picked. The
 * table keeps at least one row, even with no images, so count_ and not the row count tells how
 * many images there are. ClearList resets both, AddImage fills the next row, and SelectedImage
 * checks the current row against count_.
 */
#include "images/ui/SelImg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TImageSelectFrm::TImageSelectFrm(int language, QWidget* parent)
    : QDialog(parent)
    , ImgFileList(new QTableWidget(this))
    , OkButton(new QPushButton(QStringLiteral("&OK"), this))
    , CancelButton(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("ImageSelectFrm"));
    setWindowTitle(QString::fromUtf8(language == 17 ? "画像選択" : "Select Image"));
    ImgFileList->setObjectName(QStringLiteral("ImgFileList"));
    OkButton->setObjectName(QStringLiteral("OkButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    ImgFileList->setColumnCount(2);
    ImgFileList->setColumnWidth(0, 240);
    ImgFileList->setColumnWidth(1, 105);
    ImgFileList->verticalHeader()->hide();
    ImgFileList->setSelectionBehavior(QAbstractItemView::SelectRows);
    ImgFileList->setSelectionMode(QAbstractItemView::SingleSelection);
    ImgFileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Both columns, 240 and 105, plus 8 pixels to spare: 353.
    ImgFileList->setMinimumWidth(240 + 105 + 8);
    OkButton->setDefault(true);
    connect(ImgFileList, &QTableWidget::cellDoubleClicked, this, &TImageSelectFrm::ImgFileListDblClick);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ImgFileList);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    // Comes last because the header labels it sets need the column count from above.
    ClearList();
}

void TImageSelectFrm::ClearList()
{
    ImgFileList->clearContents();
    // One blank row stays; the first image added will use it.
    ImgFileList->setRowCount(1);
    ImgFileList->setHorizontalHeaderLabels({ QString::fromUtf8("ﾌｧｲﾙ名"), QString::fromUtf8("範囲") });
    count_ = 0;
}

void TImageSelectFrm::AddImage(const QString& fileName, double top, double bottom)
{
    // Grows the table only when needed: image 0 takes the blank row, image 1 finds one row and
    // makes it two.
    if (ImgFileList->rowCount() <= count_)
        ImgFileList->setRowCount(count_ + 1);
    ImgFileList->setItem(count_, 0, new QTableWidgetItem(fileName));
    // Up to 15 significant digits without trailing zeros: 12.5 and 20 give "12.5 - 20 m". The
    // table owns the items.
    ImgFileList->setItem(count_, 1,
        new QTableWidgetItem(QString::number(top, 'g', 15) + QStringLiteral(" - ")
            + QString::number(bottom, 'g', 15) + QStringLiteral(" m")));
    // Preselecting the first image lets OK work without a click.
    if (count_ == 0)
        ImgFileList->selectRow(0);
    ++count_;
}

int TImageSelectFrm::SelectedImage() const
{
    const int row = ImgFileList->currentRow();
    // On an empty list the blank row can be current, yet 0 < 0 fails and the result is -1. Callers
    // must expect -1 even after Accepted.
    return row >= 0 && row < count_ ? row : -1;
}

void TImageSelectFrm::ImgFileListDblClick()
{
    accept();
}
