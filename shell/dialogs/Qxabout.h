// The About box: the product's name, its version and its release date.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TfrmAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAboutBox(QWidget *owner);

    QLabel *lblProduct = nullptr;
    QLabel *lblCredits = nullptr;
    QPushButton *btnOk = nullptr;

    // The product line: name, version and release date.
    static QString ProductText();
};

// Help > About: the box shown modally over the owner.
void ShowAboutBox(QWidget *owner);
