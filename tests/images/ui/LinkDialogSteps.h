#pragma once

#include "images/ui/ImgLink.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// What a user does in the image link dialog, through its widgets.

// Runs act on the dialog once its modal showing has begun.
inline void WhenShown(TImageLinkDlg& dialog, std::function<void(TImageLinkDlg&)> act)
{
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        if (!dialog.isVisible()) {
            WhenShown(dialog, act);
            return;
        }
        act(dialog);
    });
}

inline QListWidgetItem* ListItem(QListWidget* list, const std::string& text)
{
    const QList<QListWidgetItem*> found
        = list->findItems(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    return found.isEmpty() ? nullptr : found.front();
}

inline void ClickItem(QListWidget* list, QListWidgetItem* item, Qt::KeyboardModifiers keys = {})
{
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, list->visualItemRect(item).center());
}

inline void DoubleClickItem(QListWidget* list, QListWidgetItem* item)
{
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Chooses the drive of the folder in the drive list, then enters its
// folders one by one with double clicks.
inline void GoToFolder(TImageLinkDlg& dialog, const std::string& folder)
{
    int best = -1;
    std::size_t bestLength = 0;
    for (int i = 0; i < dialog.DriveComboBox->count(); ++i) {
        const std::string mount = dialog.DriveComboBox->itemData(i).toString().toStdString();
        const bool holds = mount == "/"
            || (folder.compare(0, mount.size(), mount) == 0
                && (folder.size() == mount.size() || folder[mount.size()] == '/'));
        if (holds && (best < 0 || mount.size() > bestLength)) {
            best = i;
            bestLength = mount.size();
        }
    }
    ASSERT_GE(best, 0) << folder;
    dialog.DriveComboBox->setCurrentIndex(best);
    emit dialog.DriveComboBox->activated(best);
    std::string rest = folder.substr(bestLength);
    std::size_t at = 0;
    while (at < rest.size()) {
        if (rest[at] == '/') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(rest.find('/', at), rest.size());
        const std::string name = rest.substr(at, end - at);
        QListWidgetItem* item = ListItem(dialog.DirListBox, name);
        ASSERT_NE(item, nullptr) << name << " in " << dialog.Browser().CurrentFolder().Text();
        DoubleClickItem(dialog.DirListBox, item);
        at = end;
    }
    ASSERT_EQ(dialog.Browser().CurrentFolder().Text(), folder);
}

// 0 Lum, 1 KIV, 2 BMP, 3 TIF.
inline void ChooseFilter(TImageLinkDlg& dialog, int index)
{
    dialog.FilterSelectBox->setCurrentIndex(index);
}

// Clicks the first file, Ctrl-clicks the others.
inline void SelectFiles(TImageLinkDlg& dialog, const std::vector<std::string>& names)
{
    bool first = true;
    for (const std::string& name : names) {
        QListWidgetItem* item = ListItem(dialog.FileListBox, name);
        ASSERT_NE(item, nullptr) << name;
        ClickItem(dialog.FileListBox, item, first ? Qt::KeyboardModifiers() : Qt::ControlModifier);
        first = false;
    }
}

// False when the file is not listed.
inline bool DoubleClickFile(TImageLinkDlg& dialog, const std::string& name)
{
    QListWidgetItem* item = ListItem(dialog.FileListBox, name);
    if (item)
        DoubleClickItem(dialog.FileListBox, item);
    return item != nullptr;
}

// Picks the file of the folder in pick mode with a double click; cancels
// when it is not listed.
inline void PickByDoubleClick(
    TImageLinkDlg& dialog, const std::string& folder, int filter, const std::string& name)
{
    GoToFolder(dialog, folder);
    ChooseFilter(dialog, filter);
    DoubleClickFile(dialog, name);
    if (dialog.isVisible())
        dialog.CancelBtn->click();
}

// Link mode: adds the files of the folder with ">" and closes with OK.
inline void LinkFiles(
    TImageLinkDlg& dialog, const std::string& folder, int filter, const std::vector<std::string>& names)
{
    GoToFolder(dialog, folder);
    ChooseFilter(dialog, filter);
    SelectFiles(dialog, names);
    QTest::mouseClick(dialog.AddOne, Qt::LeftButton);
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    if (dialog.isVisible())
        dialog.CancelBtn->click();
}
