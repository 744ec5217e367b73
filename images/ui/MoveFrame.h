#pragma once

#include "images/MoveFrameModel.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class TDrawLines;

// The move frame: arrow buttons that move the range box of a Lum window,
// again every 200 ms while held. Created once at start-up and reused; for
// each use the caller sets the box, the overlay and the area, clears Moved,
// shows it modally and reads Moved back. Box and Overlay belong to the Lum
// window and must outlive the showing.
class TMoveFrame : public QDialog {
    Q_OBJECT
public:
    explicit TMoveFrame(int language, QWidget* parent = nullptr);
    ~TMoveFrame() override;

    QWidget* Box = nullptr;
    const TDrawLines* Overlay = nullptr;
    int AreaTop = 0;
    int AreaLeft = 0;
    int AreaHeight = 0;
    int AreaWidth = 0;

    int Direction() const { return model_.Direction(); }
    int Step() const { return model_.Step(); }
    int Moved() const { return model_.Moved; }
    void SetMoved(int moved) { model_.Moved = moved; }

    QToolButton* HorzLeft;
    QToolButton* HorzRight;
    QToolButton* VertTop;
    QToolButton* VertBottom;
    QToolButton* HorzHighLeft;
    QToolButton* HorzHighRight;
    QToolButton* VertHighTop;
    QToolButton* VertHighBottom;
    QLabel* DepthLabel;
    QLabel* RotLabel;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QTimer* MMTimer;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QToolButton* ArrowButton(const char* name, int direction, int step);
    void Press(int direction, int step);
    void TimerTick();
    void Release();
    tagMoveBox BoxPlace() const;
    void PlaceBox(const tagMoveBox& box);
    // (azimuth, depth) of the box centre; false without box or overlay.
    bool CentreAzDepth(double& azimuth, double& depth) const;

    TMoveFrameModel model_;
};
