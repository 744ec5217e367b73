#pragma once

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

// A shown, active window holding one field under test and a plain edit to
// move the focus to, so entering and leaving the field are real focus moves.
template <class Field> struct FieldForm {
    QWidget window;
    Field* field = new Field(&window);
    QLineEdit* other = new QLineEdit(&window);

    FieldForm()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }

    void Enter() { field->setFocus(Qt::TabFocusReason); }
    void Leave() { other->setFocus(Qt::TabFocusReason); }
    // Replaces the whole text by typing, as a user does after entering.
    void Type(const char* text)
    {
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    std::string Text() const { return field->text().toStdString(); }
};
