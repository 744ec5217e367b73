#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Drives the setup program's windows from inside its own event loops, as a
// user would: once a visible top-level widget of type W exists, act on it.
// The act closes a dialog it was given; one left open (the act failed half
// way) is closed, so a failing test ends.
template <class W> W* VisibleWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(w); found && found->isVisible())
            return found;
    return nullptr;
}

template <class W> void WhenVisible(std::function<void(W*)> act, int tries = 100000)
{
    QTimer::singleShot(0, [act, tries] {
        if (W* w = VisibleWindow<W>()) {
            act(w);
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) {
                ADD_FAILURE() << "the window was left open";
                dialog->done(QDialog::Rejected);
            }
        } else if (tries > 0)
            WhenVisible<W>(act, tries - 1);
        else
            ADD_FAILURE() << "the window never showed";
    });
}
