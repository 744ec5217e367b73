#pragma once

#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;
class QRadioButton;

// Asks which template a document made from an old data file takes: the
// standard one or a template file the user names. It has no close box and
// no Cancel, and Esc does not close it: OK is the only way out. Made for
// one question by ChooseTemplate (or a test) and deleted after it.
class TSelTemplateDialog : public QDialog {
    Q_OBJECT
public:
    // language 17 Japanese, any other English.
    explicit TSelTemplateDialog(int language, QWidget* owner = nullptr);
    ~TSelTemplateDialog() override;

    QRadioButton* UseDefaultRadio() const { return useDefault_; }
    QRadioButton* UserSelRadio() const { return userSel_; }
    QLineEdit* TemplateNameBox() const { return name_; }
    QPushButton* ReferButton() const { return refer_; }
    QPushButton* OkButton() const { return ok_; }

    // Empty for the standard template, else the named file (native path).
    std::string Chosen() const;

    void ReferButtonClick();
    void OkButtonClick();
    void reject() override;

private:
    int language_;
    QRadioButton* useDefault_;
    QRadioButton* userSel_;
    QLineEdit* name_;
    QPushButton* refer_;
    QPushButton* ok_;
};

// Shows the dialog modally over the owner (the main window).
std::string ChooseTemplate(int language, QWidget* owner = nullptr);
