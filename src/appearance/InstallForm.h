#pragma once

#include <QWidget>

#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The program's installer and uninstaller, its main form in installer mode. Started from a
// package folder as "Install", it copies that folder into a folder of the user's choice,
// names the program "quillomber", adds desktop entries (on the desktop and in the
// applications menu) and an uninstall entry, records what it placed in the folder
// (InstallRecord.h), and starts the installed program. Started with "/Uninstall", it
// deletes its entries and its uninstall entry, and only once they are gone what the
// record names (the folder only when that leaves it empty).
class TInstallForm : public QWidget
{
public:
    // The installed program's file name, replacing the package's "Install".
    static constexpr const char* ProgramFileName = "quillomber";

    TInstallForm();

    // Fills the texts of the install or (with "/Uninstall") the uninstall mode.
    void Setup(const std::string& name, const std::string& description, const std::string& version);
    // "&Install" / "Un&install": runs Do, then closes the form, whatever the outcome.
    void InstallButtonClick();
    void BrowseButtonClick();
    // Installs or uninstalls as the first argument says; an empty folder is only warned of.
    void Do();
    void Install();
    void Uninstall();

    std::string ProgramName;

    QLabel* MainPanel = nullptr;
    QLabel* DescriptionLabel = nullptr;
    QLabel* VersionLabel = nullptr;
    QLabel* InstructionsLabel = nullptr;
    QPlainTextEdit* ReadmeMemo = nullptr;
    QLabel* InstallToLabel = nullptr;
    QLineEdit* InstallToEdit = nullptr;
    QPushButton* BrowseButton = nullptr;
    QPushButton* InstallButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void BuildControls();
    void LoadReadme();
    // The desktop entries of the installed program in `target`, named after the package
    // folder. Traced: each entry is written even when another fails, and the first
    // failure is the outcome.
    void SaveDesktopEntries(const std::string& target, const std::string& folderName);
    // What points at the installed program: the entries SaveDesktopEntries wrote and the
    // uninstall key, the menu's uninstall entry last. Traced: it stops at the first that
    // cannot be deleted, which is the outcome.
    void DeleteLaunchers(const std::string& folderName);
};

// Exists in installer mode only.
extern TInstallForm* InstallForm;
