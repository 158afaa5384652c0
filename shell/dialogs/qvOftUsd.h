// qvOftUsd: the dialog in which the user chooses the functions of the often
// used list. Close stores the list; Cancel and the close box store
// nothing. The dialog frees itself when closed.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TApplControlData;
class TMultilineButton;

class TfrmOftenUsedFunctions : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 13080;

    // The available functions are the canonical names given, in their
    // order; the often used ones are read from the settings.
    TfrmOftenUsedFunctions(QWidget *owner, TApplControlData &settings, const QStringList &availableFunctions);
    ~TfrmOftenUsedFunctions() override;

    // The names of the often used list in their sorted order.
    QStringList OftenUsedNames() const;

    QLabel *Label1 = nullptr;
    QLabel *lblAvailableFunctionsList = nullptr;
    QLabel *lblOftenUsedFunctionList = nullptr;
    QPlainTextEdit *mmoOftUsedListProcedure = nullptr;
    QListWidget *lstAvailableFunctions = nullptr;
    QListWidget *lstOftenUsedFunctions = nullptr;
    TMultilineButton *mlbtnAddSelectedFunctions = nullptr;
    QPushButton *btnRemoveFunctions = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnHelp = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    // Places the controls as designed, moved and widened where the font
    // needs more room for a text, and fixes the window's size around them.
    void PlaceControls();
    void AddSelectedFunctionsClick();
    void RemoveFunctionsClick();
    void CloseClick();
    // Puts the name into the often used list at its sorted place.
    void AddSorted(const QString &name);

    TApplControlData &m_settings;
};
