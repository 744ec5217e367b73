#pragma once

#include "controls/GridController.h"
#include "controls/ui/DrawGrid.h"
#include "controls/ui/EditEx.h"
#include "controls/ui/NumEdit.h"
#include "sheets/ui/GridSheetForm.h"
#include "sheets/ui/ProgramWindowFactory.h"
#include "tests/core/ui/ProgramFixture.h"
#include "tools/make-sample/SampleDocument.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// The program as its start-up wires it, with the program's window factory,
// on the generated sample document (a Lum image from 10 to 12 m, two depth
// points, one direction point from the image header, three traces, two
// widths of which the first is linked to trace 2).
class SheetProgramFixture : public ProgramFixtureOn<TProgramWindowFactory> {
protected:
    void SetUp() override
    {
        ProgramFixtureOn::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenSample(tagSampleDocumentSpec {}, QSize(1400, 1000)));
    }
    void TearDown() override
    {
        ProgramFixtureOn::TearDown();
        Settle();
    }

    TOrinManager& Manager() const { return *main->Manager(); }
    // The open child of that class, made active; null when none.
    template <class Form> Form* Child(bool activate = true) const
    {
        for (QMdiSubWindow* sub : main->MdiArea()->subWindowList())
            if (auto* form = qobject_cast<Form*>(sub->widget())) {
                if (activate) {
                    main->MdiArea()->setActiveSubWindow(sub);
                    QApplication::processEvents();
                }
                return form;
            }
        return nullptr;
    }
    template <class Form> int Count() const
    {
        int n = 0;
        for (QMdiSubWindow* sub : main->MdiArea()->subWindowList())
            n += qobject_cast<Form*>(sub->widget()) != nullptr;
        return n;
    }
    // Window > the item; the sheet it opened or raised, active.
    template <class Form> Form* Open(const char* item)
    {
        main->Item(QString::fromLatin1(item))->trigger();
        Settle();
        Form* form = Child<Form>();
        EXPECT_NE(form, nullptr) << item;
        if (form) {
            QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
            sub->resize(sub->width(), 500);
            Settle();
            form->DataSheet().setFocus();
        }
        return form;
    }
    TImageWndLUM* Lum(bool activate = false) const { return Child<TImageWndLUM>(activate); }

    // A key on the widget that has the focus.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    }
    // Types into the open overlay and commits with Enter.
    static void Enter(TGridSheetForm& sheet, const QString& text)
    {
        QWidget* overlay = sheet.NumEditBox().isVisible() ? static_cast<QWidget*>(&sheet.NumEditBox())
                                                          : static_cast<QWidget*>(&sheet.TextEditEx());
        ASSERT_TRUE(overlay->isVisible());
        ASSERT_TRUE(overlay->hasFocus());
        if (auto* edit = qobject_cast<QLineEdit*>(overlay))
            edit->selectAll();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, overlay, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(overlay, Qt::Key_Return);
    }
    static void ClickCell(TGridSheetForm& sheet, int col, int row, bool doubleClick = false)
    {
        const QRect cell = sheet.DataSheet().CellRect(col, row);
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseClick(sheet.DataSheet().viewport(), Qt::LeftButton, {}, cell.center());
        if (doubleClick)
            QTest::mouseDClick(sheet.DataSheet().viewport(), Qt::LeftButton, {}, cell.center());
    }
};
