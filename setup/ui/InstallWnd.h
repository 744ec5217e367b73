#pragma once

#include <QFont>
#include <QWidget>
#include <functional>

struct TSetupRecord;

// The window behind the wizard: screen-sized, a gradient from bright blue at
// the top to black at the bottom, the product title and the maker's notice.
// Once shown it runs its work (the wizard or the uninstall run) and then
// sends finished with the work's exit code. The start-up owns it.
class TInstallWnd final : public QWidget {
    Q_OBJECT
public:
    using TWork = std::function<int(TInstallWnd&)>;
    TInstallWnd(const TSetupRecord& record, int language, TWork work);

    QString Title() const { return title_; }
    QFont TitleFont() const { return titleFont_; }
    QFont NoticeFont() const { return noticeFont_; }
    int ExitCode() const { return exitCode_; }

signals:
    void finished(int exitCode);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TWork work_;
    QString title_;
    QFont titleFont_;
    QFont noticeFont_;
    bool started_ = false;
    int exitCode_ = 0;
};
