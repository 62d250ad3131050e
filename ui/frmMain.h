#pragma once

#include "CodeListModel.h"
#include "CountLabel.h"
#include "FileDialog.h"
#include "FilePrompt.h"
#include "MessagePresenter.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <exception>
#include <filesystem>
#include <functional>

namespace tmb {

class WindowReportView;

// The program's one window. It holds all the program's state: the two paths,
// the count of codes and the codes list. Its controls keep the names they are
// known by (member and object name alike); the two Browse buttons and the
// caption labels are arrays told apart by index ("cmdBrowse(1)").
class frmMain final : public QWidget {
    Q_OBJECT

public:
    frmMain(MessagePresenter& messages, FilePrompt& files, QWidget* parent = nullptr);

private:
    void createFrame1();
    void createFrame2();
    void createWindowButtons();
    void useClassicLook();
    void setKeyboardOrder();
    void connectCommands();
    void connectCommand(QPushButton* button, std::function<void()> command);
    void runCommand(const std::function<void()>& command);
    void showCommandError(const std::exception& error);

    void cmdBrowse_Click(int index);
    void cmdRip_Click();
    void cmdSave_Click();
    void cmdAbout_Click();
    void cmdExit_Click();

    void showReportSelection(const WindowReportView& view);
    void selectCodeRow(std::size_t row);

    MessagePresenter& messages_;
    CodeListModel* codes_ = nullptr;
    // The cheat file of the last extraction that filled the list, which a
    // save must not replace even once another input is chosen.
    std::filesystem::path listedCheatFile_;

    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 2> Label2{};
    QLineEdit* txtFile = nullptr;
    std::array<QPushButton*, 2> cmdBrowse{};
    QLineEdit* txtOutput = nullptr;
    QPushButton* cmdRip = nullptr;
    QPushButton* cmdSave = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QLabel*, 4> Label1{};
    CountLabel* lblFound = nullptr;
    QListView* lstCodes = nullptr;
    QPushButton* cmdAbout = nullptr;
    QPushButton* cmdExit = nullptr;
    FileDialog* dlgMain = nullptr;
};

} // namespace tmb
