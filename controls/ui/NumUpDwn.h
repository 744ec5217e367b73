#pragma once

#include <QPointer>
#include <QWidget>

class QEvent;
class QLineEdit;
class QToolButton;

// An up-down button pair bound to an edit field (its associate). With a
// number field it exchanges the field's integer value rather than its shown
// text, so prefix, suffix and decimals do not disturb it, and the field
// shows the new value with its own formatting. The buttons never take the
// focus; the Up and Down keys in the field step as the buttons do. The form
// owns the up-down and the field; the up-down only watches the field and
// forgets it when it is deleted.
class TNumUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TNumUpDown(QWidget* parent = nullptr);
    ~TNumUpDown() override;

    QLineEdit* Associate() const { return associate_; }
    void SetAssociate(QLineEdit* field);
    int Min() const { return min_; }
    void SetMin(int value);
    int Max() const { return max_; }
    void SetMax(int value);
    // Writing it also shows the position in the field.
    int Position() const { return position_; }
    void SetPosition(int value);
    // Stepping past a bound goes round to the other one.
    bool Wrap() const { return wrap_; }
    void SetWrap(bool value) { wrap_ = value; }

    // Finishes the setup: a number field whose integer differs from the
    // position takes the position.
    void Loaded();

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int delta);
    int Clamped(int value) const;
    void ShowPosition();

    QPointer<QLineEdit> associate_;
    QToolButton* up_;
    QToolButton* down_;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    bool wrap_ = false;
};
