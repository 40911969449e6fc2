#include "fileops/OverwriteForm.h"

#include "core/errors/Traced.h"
#include "core/files/PathNames.h"
#include "core/forms/FormPlacement.h"
#include "core/forms/MessageBoxes.h"
#include "core/forms/ModalSeam.h"
#include "core/forms/Utilities.h"
#include "core/text/MyTime.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <iterator>

TOverwriteForm* OverwriteForm = nullptr;

namespace {

constexpr uint32_t FileAttributeEncrypted = 0x4000;

const char* const FormHint = "You are trying to overwrite a file that already exists destination, file with the same "
                             "name as the source file";

bool IsAsking(TOverwriteChoice choice)
{
    return choice == ocSkipThis || choice == ocOverThis;
}

bool IsEncrypted(const TFileInfo& info)
{
    return (info.Attributes & FileAttributeEncrypted) != 0;
}

constexpr int TitleWidth = 60;
constexpr int LineHeight = 15;
constexpr int ButtonHeight = 25;
// The least width of a path, which gives way to an ellipsis before the form must scroll.
constexpr int LeastPathWidth = 40;

// A title and its value on one row of a side; the value may take more than one line.
template <typename TValue>
TValue* AddRow(QGridLayout& grid, const char* caption, int lines)
{
    QWidget* box = grid.parentWidget();
    auto* title = new QLabel(QString::fromUtf8(caption), box);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    title->setFixedSize(TitleWidth, LineHeight);
    auto* value = new TValue(box);
    value->setFixedHeight(lines * LineHeight);
    const int row = grid.rowCount();
    grid.addWidget(title, row, 0, Qt::AlignTop);
    grid.addWidget(value, row, 1);
    return value;
}

// File names may hold "&": a value is shown as it is, never as an accelerator.
QLabel* AddValueLabel(QGridLayout& grid, const char* caption)
{
    auto* label = AddRow<QLabel>(grid, caption, 1);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A path is shown whole where it fits, else elided in the middle with the whole as its hint,
// so that two paths that differ are told apart.
TPathLabel* AddPathLabel(QGridLayout& grid, const char* caption, int lines)
{
    auto* label = AddRow<TPathLabel>(grid, caption, lines);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label->setMinimumWidth(LeastPathWidth);
    return label;
}

void SetText(QLabel& label, const std::string& text)
{
    label.setText(QString::fromStdString(text));
}

} // namespace

TOverwriteOutcome TOverwriteDecision::Decide(const std::string& source, const std::string& destination,
                                             const TOverwriteAsker& ask, const host::FindData* sourceEntry,
                                             const host::FindData* destinationEntry)
{
    TOverwriteOutcome outcome;
    TTraced trace;
    trace.Run([&] {
        if (Remembered == ocAbort)
            return;
        if (Remembered == ocOverAll) {
            outcome.Proceed = outcome.Overwrite = true;
            return;
        }
        TOverwriteConflict conflict{source, destination, {}, {}, false};
        // The destination's own lookup tells whether it exists: no second look is needed.
        bool destinationExists = true;
        if (destinationEntry != nullptr)
            conflict.DestinationInfo.LoadFromEntry(*destinationEntry);
        else
            destinationExists = conflict.DestinationInfo.LoadIfExists(destination);
        if (trace.TakeOver())
            return;
        if (!destinationExists) {
            outcome.Proceed = true;
            return;
        }
        if (sourceEntry != nullptr)
            conflict.SourceInfo.LoadFromEntry(*sourceEntry);
        else
            conflict.SourceInfo.Load(source);
        if (trace.TakeOver())
            return;
        conflict.SourceNewer = IsSourceNewer(conflict.SourceInfo, conflict.DestinationInfo);
        outcome = DecideExisting(conflict, ask);
    });
    return outcome;
}

TOverwriteOutcome TOverwriteDecision::DecideExisting(TOverwriteConflict& conflict, const TOverwriteAsker& ask)
{
    TOverwriteOutcome outcome;
    outcome.DestinationExists = true;
    outcome.SourceNewer = conflict.SourceNewer;
    TOverwriteChoice answer = Remembered;
    if (IsAsking(Remembered)) {
        const std::optional<TOverwriteChoice> given = ask(conflict);
        if (given)
            Remembered = *given;
        answer = given.value_or(ocSkipThis);
    }
    switch (answer) {
    case ocAbort:
        outcome.Abort = true;
        return outcome;
    case ocOverThis:
    case ocOverAll:
        outcome.Overwrite = true;
        break;
    case ocOverAllOlder:
        outcome.Overwrite = conflict.SourceNewer;
        break;
    default:
        outcome.Overwrite = false;
        break;
    }
    outcome.Proceed = outcome.Overwrite;
    return outcome;
}

bool TOverwriteDecision::IsSourceNewer(const TFileInfo& source, const TFileInfo& destination)
{
    if (source.Size != 0 && destination.Size == 0)
        return true;
    if (source.Size == 0 && destination.Size != 0)
        return false;
    if (source.Modified != destination.Modified)
        return source.Modified > destination.Modified;
    if (source.Size != destination.Size)
        return source.Size > destination.Size;
    return IsEncrypted(source) && !IsEncrypted(destination);
}

TOverwriteForm::TOverwriteForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
{
    BuildControls();
}

TOverwriteForm::~TOverwriteForm()
{
    if (OverwriteForm == this)
        OverwriteForm = nullptr;
}

void TOverwriteForm::BuildControls()
{
    setWindowTitle("Overwrite destination with source ?");
    setToolTip(FormHint);
    QFont font("Arial");
    font.setPixelSize(12);
    setFont(font);

    SourceSide = BuildSide("Source");
    DestSide = BuildSide("Destination");

    OverwriteThisButton = AddAnswerButton("Over&write this", ocOverThis);
    OverwriteAllButton = AddAnswerButton("O&verwrite all", ocOverAll);
    OverwriteAllOlderButton = AddAnswerButton("Overwrite all &older", ocOverAllOlder);
    SkipThisButton = AddAnswerButton("Ski&p this", ocSkipThis);
    SkipAllButton = AddAnswerButton("S&kip all", ocSkipAll);
    AbortButton = AddAnswerButton("&Abort", ocAbort);
    HelpButton = new QPushButton("&Help", this);
    HelpButton->setFixedHeight(ButtonHeight);
    LayOut();
    setFixedSize(560, 214);
    SkipThisButton->setToolTip("Skip overwriting the current file");
    SkipAllButton->setToolTip("Skip overwriting any file");
    AbortButton->setToolTip("Abort the operation");
    connect(HelpButton, &QPushButton::clicked, this, [this] { HelpButtonClick(); });

    QPushButton* const order[] = {OverwriteThisButton, OverwriteAllButton, OverwriteAllOlderButton,
                                  SkipThisButton,      SkipAllButton,      AbortButton,
                                  HelpButton};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    SetButtonRow(*this, std::vector<QWidget*>(std::begin(order), std::end(order)));
}

TOverwriteForm::TSide TOverwriteForm::BuildSide(const char* caption)
{
    TSide side;
    side.GroupBox = new QGroupBox(QString::fromUtf8(caption), this);
    auto* grid = new QGridLayout(side.GroupBox);
    grid->setContentsMargins(8, 2, 8, 2);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(4);
    side.DirectoryLabel = AddPathLabel(*grid, "Directory", 2);
    side.FileLabel = AddPathLabel(*grid, "File", 1);
    side.SizeLabel = AddValueLabel(*grid, "Size");
    side.DateLabel = AddValueLabel(*grid, "Date");
    side.ClockLabel = AddValueLabel(*grid, "Clock");
    grid->setRowStretch(grid->rowCount(), 1);
    return side;
}

// The two sides share the width, and so do the answers' four columns: where the form is
// narrower than designed, the paths give way first.
void TOverwriteForm::LayOut()
{
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(5, 5, 8, 8);
    form->setSpacing(8);
    auto* sides = new QHBoxLayout;
    sides->setSpacing(6);
    sides->addWidget(SourceSide.GroupBox, 1);
    sides->addWidget(DestSide.GroupBox, 1);
    form->addLayout(sides, 1);
    auto* answers = new QGridLayout;
    answers->setContentsMargins(3, 0, 0, 0);
    answers->setSpacing(8);
    const std::pair<QPushButton*, int> places[] = {
        {OverwriteThisButton, 0}, {OverwriteAllButton, 1}, {OverwriteAllOlderButton, 2},
        {SkipThisButton, 4},      {SkipAllButton, 5},      {AbortButton, 6},
        {HelpButton, 7}};
    for (const auto& [button, place] : places)
        answers->addWidget(button, place / 4, place % 4);
    for (int column = 0; column < 4; ++column)
        answers->setColumnStretch(column, 1);
    form->addLayout(answers);
}

QPushButton* TOverwriteForm::AddAnswerButton(const char* caption, TOverwriteChoice choice)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setFixedHeight(ButtonHeight);
    connect(button, &QPushButton::clicked, this, [this, choice] { AnswerButtonClick(choice); });
    return button;
}

void TOverwriteForm::ResetChoice()
{
    Decision.Reset();
}

void TOverwriteForm::SetChoice(TOverwriteChoice choice)
{
    Decision.Set(choice);
}

TOverwriteChoice TOverwriteForm::Choice() const
{
    return Decision.Choice();
}

bool TOverwriteForm::IsSourceNewer(const TFileInfo& source, const TFileInfo& destination)
{
    return TOverwriteDecision::IsSourceNewer(source, destination);
}

bool TOverwriteForm::Dialog(const std::string& source, const std::string& destination, bool& abort, bool& overwrite,
                            bool* destinationExists, bool* sourceNewer, const host::FindData* sourceEntry,
                            const host::FindData* destinationEntry)
{
    abort = overwrite = false;
    if (destinationExists)
        *destinationExists = false;
    if (sourceNewer)
        *sourceNewer = true;
    bool proceed = false;
    TTraced trace;
    trace.Run([&] {
        const TOverwriteOutcome outcome = Decision.Decide(
            source, destination, [this](const TOverwriteConflict& conflict) { return Ask(conflict); }, sourceEntry,
            destinationEntry);
        if (trace.TakeOver())
            return;
        abort = outcome.Abort;
        overwrite = outcome.Overwrite;
        if (destinationExists)
            *destinationExists = outcome.DestinationExists;
        if (sourceNewer)
            *sourceNewer = outcome.SourceNewer;
        proceed = outcome.Proceed;
    });
    trace.ShowFailure("Failed to confirm overwrite.");
    return proceed;
}

std::optional<TOverwriteChoice> TOverwriteForm::Ask(const TOverwriteConflict& conflict)
{
    ShowConflict(conflict);
    CentreOnMainWindow(*this);
    const int result = RunModal(*this);
    if (result < ModalResultOf(ocAbort) || result > ModalResultOf(ocOverAllOlder))
        return std::nullopt;
    return static_cast<TOverwriteChoice>(result - FirstAnswerResult);
}

void TOverwriteForm::ShowConflict(const TOverwriteConflict& conflict)
{
    const auto fill = [](const TSide& side, const std::string& path, const TFileInfo& info) {
        side.DirectoryLabel->SetPath(QString::fromStdString(GetParentPath(path)));
        side.FileLabel->SetPath(QString::fromStdString(GetPathName(path)));
        SetText(*side.SizeLabel, GetSizeText(14, 0, info.Size));
        SetText(*side.DateLabel, GetLongDateDayText(info.Modified));
        SetText(*side.ClockLabel, GetTimeDayUnitsText(info.Modified));
    };
    fill(SourceSide, conflict.Source, conflict.SourceInfo);
    fill(DestSide, conflict.Destination, conflict.DestinationInfo);
    SourceSide.GroupBox->setTitle(conflict.SourceNewer ? "Source (newer)" : "Source");
    DestSide.GroupBox->setTitle(conflict.SourceNewer ? "Destination" : "Destination (newer)");
}

void TOverwriteForm::AnswerButtonClick(TOverwriteChoice choice)
{
    done(ModalResultOf(choice));
}

void TOverwriteForm::HelpButtonClick()
{
    ShowHelpNotAvailable();
}

void TOverwriteForm::FormActivate()
{
    OverwriteThisButton->setFocus();
}

void TOverwriteForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TOverwriteForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        SkipThisButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
