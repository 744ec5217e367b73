#pragma once

#include "../TemplateFakes.h"
#include "controls/ui/DrawGrid.h"
#include "files/ui/TemplateDialogHost.h"
#include "model/LumTemplate.h"
#include "platform/Sjis.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The program's side of the template dialogs: the document (closed unless
// a test opens it), a language, and fonts of a size of their own, so that
// a test sees them taken.
class FakeTemplateHost : public FakeTemplateDocumentOf<ITemplateDialogHost> {
public:
    explicit FakeTemplateHost(int language = 9)
    {
        this->language = language;
        open = false;
    }
    void AssignFormFont(QFont& font) override { font.setPointSize(11); }
    void AssignGridFont(QFont& font) override { font.setPointSize(10); }
};

// Shift-JIS bytes of a text, as templates hold them.
inline std::string S(const char* utf8)
{
    return Sjis::FromUtf8(utf8);
}

// A key on the widget that has the focus.
inline void KeyOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
}

// Types a text, Japanese too, into the widget that has the focus.
inline void TypeOnFocus(const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

inline void ClickCell(TDrawGrid& grid, int col, int row, Qt::MouseButton button = Qt::LeftButton)
{
    const QRect cell = grid.CellRect(col, row);
    ASSERT_FALSE(cell.isEmpty()) << col << "," << row;
    QTest::mouseClick(grid.viewport(), button, {}, cell.center());
}

// A click on a radio button's indicator.
inline void ClickRadio(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

inline void DoubleClickCell(TDrawGrid& grid, int col, int row)
{
    ClickCell(grid, col, row);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(col, row).center());
}

// Runs `act` on the modal dialog of that class once it is up, while the
// caller's step that opens it runs; false when none came up.
template <class Dialog>
bool WhileModal(const std::function<void(Dialog&)>& act, const std::function<void()>& opens)
{
    // Timers still pending when the step is over find the watch gone.
    struct Watch {
        bool seen = false;
        std::function<void()> check;
    };
    auto watch = std::make_shared<Watch>();
    const std::weak_ptr<Watch> weak = watch;
    auto later = [weak] {
        QTimer::singleShot(0, [weak] {
            if (auto w = weak.lock())
                w->check();
        });
    };
    watch->check = [weak, later, &act] {
        const auto w = weak.lock();
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Between two dialogs: look again.
        if (!modal) {
            later();
            return;
        }
        // Another dialog first, which the test's own steps answer: look again once it has gone.
        if (modal && !qobject_cast<Dialog*>(modal)) {
            QObject::connect(modal, &QDialog::finished, modal, later, Qt::SingleShotConnection);
            return;
        }
        if (auto* dialog = qobject_cast<Dialog*>(modal)) {
            w->seen = true;
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            act(*dialog);
        }
        // A dialog left open would keep the test waiting.
        if (modal && modal->isVisible()) {
            ADD_FAILURE() << "the dialog was left open";
            modal->done(QDialog::Rejected);
        }
    };
    later();
    opens();
    return watch->seen;
}
