#include "frmMain.h"

#include "BusyCursor.h"
#include "CodeRowDelegate.h"
#include "CommandButton.h"
#include "CopyRowAction.h"
#include "FocusRing.h"
#include "FrameCentrer.h"
#include "PathText.h"
#include "SignalCloser.h"
#include "Twips.h"
#include "WindowCodeView.h"
#include "WindowFonts.h"
#include "WindowReportView.h"
#include "extract/ExtractCodes.h"
#include "report/AboutBox.h"
#include "report/CodeReport.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <new>
#include <utility>

// Resources compiled into a static library must be registered by name, from
// the global namespace.
static void registerIcons() {
    Q_INIT_RESOURCE(tallowmerebrook);
}

namespace tmb {

namespace {

constexpr int kOutputRenameLength = 3;

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(geometry);
    return frame;
}

// Caption labels size themselves to their caption, from their given position.
QLabel* makeCaption(QWidget* parent, const char* name, const QString& caption, QPoint position) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->move(position);
    label->resize(label->sizeHint());
    return label;
}

QLineEdit* makeTextBox(QWidget* parent, const char* name, QRect geometry) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    // Only the Browse buttons set the paths; the box still takes focus.
    box->setReadOnly(true);
    return box;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* button = new CommandButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

// A caption, a system menu, a minimize button and a close box, no maximize
// button. On Windows the frame is the thin fixed one besides: a fixed size
// alone leaves the sizing border, which Wine hands on to a window manager as
// a resizable, maximizable window.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
#ifdef _WIN32
                                         | Qt::MSWindowsFixedSizeDialogHint
#endif
    ;

QPoint twipsPoint(int left, int top) {
    return {twipsToPixels(left), twipsToPixels(top)};
}

#ifndef _WIN32
// The layout's fixed sizes (17-pixel text boxes, captions on the frame line)
// are those of the classic Windows look; Windows' own style keeps to them too.
QStyle* classicStyle() {
    static QPointer<QStyle> style;
    if (style.isNull()) {
        style = QStyleFactory::create(QStringLiteral("Windows"));
        if (style) {
            style->setParent(QCoreApplication::instance());
        }
    }
    return style;
}
#endif

} // namespace

frmMain::frmMain(MessagePresenter& messages, FilePrompt& files, QWidget* parent)
    : QWidget(parent, kWindowFlags), messages_(messages), codes_(new CodeListModel(this)) {
    registerIcons();
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tallowmerebrook v1.2"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/tallowmerebrook.png")));
    setFixedSize(twipsToPixels(5760), twipsToPixels(7185));
    setFont(windowFont());

    createFrame1();
    createFrame2();
    createWindowButtons();
    dlgMain = new FileDialog(files, this);
    dlgMain->setObjectName(QStringLiteral("dlgMain"));
    // The buttons draw their own focus box.
    auto* focusRing = new FocusRing({txtFile, txtOutput, lstCodes}, this);
    focusRing->setObjectName(QStringLiteral("focusRing"));

    useClassicLook();
    setKeyboardOrder();
    connectCommands();
    new FrameCentrer(this);
    new SignalCloser(this);
}

void frmMain::useClassicLook() {
#ifndef _WIN32
    QStyle* classic = classicStyle();
    if (classic == nullptr) {
        return;
    }
    setStyle(classic);
    for (auto* child : findChildren<QWidget*>()) {
        child->setStyle(classic);
    }
#endif
}

void frmMain::createFrame1() {
    Frame1 =
        makeFrame(this, "Frame1", QStringLiteral("Select Files"), twipsRect(120, 120, 5535, 1815));
    Label2[1] =
        makeCaption(Frame1, "Label2(1)", QStringLiteral("Input File:"), twipsPoint(120, 240));
    txtFile = makeTextBox(Frame1, "txtFile", twipsRect(120, 480, 4455, 255));
    cmdBrowse[0] = makeButton(Frame1, "cmdBrowse(0)", QStringLiteral("Browse"),
                              twipsRect(4680, 480, 735, 255));
    Label2[0] =
        makeCaption(Frame1, "Label2(0)", QStringLiteral("Output File:"), twipsPoint(120, 840));
    txtOutput = makeTextBox(Frame1, "txtOutput", twipsRect(120, 1080, 4455, 255));
    cmdBrowse[1] = makeButton(Frame1, "cmdBrowse(1)", QStringLiteral("Browse"),
                              twipsRect(4680, 1080, 735, 255));
    cmdRip = makeButton(Frame1, "cmdRip", QStringLiteral("Extract Codes"),
                        twipsRect(120, 1440, 1575, 255));
    cmdSave = makeButton(Frame1, "cmdSave", QStringLiteral("Save to File!"),
                         twipsRect(3000, 1440, 1575, 255));
}

void frmMain::createFrame2() {
    Frame2 = makeFrame(this, "Frame2", QStringLiteral("Table of Codes Found"),
                       twipsRect(120, 2160, 5535, 4455));
    Label1[3] = makeCaption(Frame2, "Label1(3)", QStringLiteral("Number of Codes found:"),
                            twipsPoint(120, 360));

    lblFound = new CountLabel(twipsRect(2040, 360, 375, 255), Frame2);
    lblFound->setObjectName(QStringLiteral("lblFound"));
    lblFound->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    lblFound->setAlignment(Qt::AlignCenter);
    lblFound->setAutoFillBackground(true);
    // Each colour set comes with its partner, so a dark desktop palette
    // cannot leave light text on the white box.
    QPalette countColours = lblFound->palette();
    countColours.setColor(QPalette::Window, Qt::white);
    countColours.setColor(QPalette::WindowText, Qt::black);
    lblFound->setPalette(countColours);

    Label1[0] =
        makeCaption(Frame2, "Label1(0)", QStringLiteral("Description"), twipsPoint(120, 720));
    Label1[1] = makeCaption(Frame2, "Label1(1)", QStringLiteral("Decimal"), twipsPoint(2520, 720));
    Label1[2] =
        makeCaption(Frame2, "Label1(2)", QStringLiteral("Hexadecimal"), twipsPoint(3720, 720));

    lstCodes = new QListView(Frame2);
    lstCodes->setObjectName(QStringLiteral("lstCodes"));
    lstCodes->setGeometry(twipsRect(120, 960, 5295, 3420));
    lstCodes->setFont(codesFont());
    lstCodes->setItemDelegate(new CodeRowDelegate(lstCodes));
    QPalette listColours = lstCodes->palette();
    listColours.setColor(QPalette::Base, Qt::black);
    listColours.setColor(QPalette::Text, QColor(0, 128, 0));
    // The dotted box round the current row is drawn in the inverse of the
    // Window colour: black makes it light on the black list.
    listColours.setColor(QPalette::Window, Qt::black);
    // The selection reads the same whether or not the window is active: some
    // styles' inactive colours are dark text on dark grey over the black list.
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
        listColours.setColor(QPalette::Inactive, role, listColours.color(QPalette::Active, role));
    }
    lstCodes->setPalette(listColours);
    // Every row has the same height, so the view never measures a million rows.
    lstCodes->setUniformItemSizes(true);
    lstCodes->setSelectionMode(QAbstractItemView::SingleSelection);
    lstCodes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A row shows all its characters; it is never shortened with an ellipsis.
    lstCodes->setTextElideMode(Qt::ElideNone);
    lstCodes->setModel(codes_);
    new CopyRowAction(*lstCodes);
}

void frmMain::createWindowButtons() {
    cmdAbout =
        makeButton(this, "cmdAbout", QStringLiteral("&About"), twipsRect(3240, 6720, 1095, 375));
    cmdExit =
        makeButton(this, "cmdExit", QStringLiteral("&Quit"), twipsRect(4560, 6720, 1095, 375));
}

void frmMain::setKeyboardOrder() {
    // Quit comes before About, although About stands to its left.
    const std::array<QWidget*, 9> order = {txtFile, cmdBrowse[0], lstCodes, txtOutput, cmdBrowse[1],
                                           cmdRip,  cmdSave,      cmdExit,  cmdAbout};
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    txtFile->setFocus();
}

void frmMain::connectCommands() {
    for (int index = 0; index < static_cast<int>(cmdBrowse.size()); ++index) {
        connectCommand(cmdBrowse[static_cast<std::size_t>(index)],
                       [this, index] { cmdBrowse_Click(index); });
    }
    connectCommand(cmdRip, [this] { cmdRip_Click(); });
    connectCommand(cmdSave, [this] { cmdSave_Click(); });
    connectCommand(cmdAbout, [this] { cmdAbout_Click(); });
    connectCommand(cmdExit, [this] { cmdExit_Click(); });
}

void frmMain::connectCommand(QPushButton* button, std::function<void()> command) {
    connect(button, &QPushButton::clicked, this,
            [this, command = std::move(command)] { runCommand(command); });
}

// An exception must not cross the event loop, which would end the program.
void frmMain::runCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        showCommandError(error);
    }
}

void frmMain::showCommandError(const std::exception& error) {
    try {
        messages_.show(commandErrorMessage(error));
    } catch (const std::exception&) {
        // Nothing is left to tell the user with; the window goes on.
    }
}

void frmMain::cmdBrowse_Click(int index) {
    if (index == 0) {
        dlgMain->setFilter(QStringLiteral("Zsnes CHT files (*.cht)|*.cht|"));
        dlgMain->showOpen();
        if (!dlgMain->fileName().isEmpty()) {
            txtFile->setText(dlgMain->fileName());
        }
        return;
    }
    dlgMain->setFilter(QStringLiteral("Plain text files (*.txt)|*.txt|"));
    dlgMain->showSave();
    if (!dlgMain->fileName().isEmpty()) {
        txtOutput->setText(dlgMain->fileName());
    }
    // Accepting the Save dialog with the cheat file's own name must not
    // replace the cheat file: its ending becomes "txt".
    const QString output = txtOutput->text();
    if (output == txtFile->text() && output.size() >= kOutputRenameLength) {
        txtOutput->setText(output.chopped(kOutputRenameLength) + QStringLiteral("txt"));
    }
}

void frmMain::cmdRip_Click() {
    if (txtFile->text().isEmpty()) {
        messages_.show({std::string(kSelectFileText), std::string(kAppTitle), MessageIcon::None});
        return;
    }
    const BusyCursor busy;
    WindowCodeView view(*lblFound, *codes_, messages_);
    const auto cheatFile = toPath(txtFile->text());
    extractCodes(cheatFile, view);
    view.showResult();
    if (view.listReplaced()) {
        listedCheatFile_ = cheatFile;
    }
}

void frmMain::cmdSave_Click() {
    const BusyCursor busy;
    WindowReportView view(*txtOutput, *txtFile, *codes_, messages_, listedCheatFile_);
    writeCodeReport(view);
    showReportSelection(view);
}

void frmMain::cmdAbout_Click() {
    messages_.show(aboutMessage());
}

void frmMain::cmdExit_Click() {
    close();
}

// The writer walks the selection from the first row to the last and then
// selects the first: the list shows the walk's last row once, then its end.
void frmMain::showReportSelection(const WindowReportView& view) {
    const auto previous = view.previousSelection();
    const auto last = view.lastSelection();
    if (previous && previous != last) {
        selectCodeRow(*previous);
    }
    if (last) {
        selectCodeRow(*last);
    }
}

void frmMain::selectCodeRow(std::size_t row) {
    const QModelIndex index = codes_->index(static_cast<int>(row));
    lstCodes->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    lstCodes->scrollTo(index);
}

} // namespace tmb
