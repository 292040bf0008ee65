/*
 * Drives one modal window that models an antenna design with NEC-2 over a frequency band and shows
 * the results as they arrive. SetDesign stores the design, FormShow fills the boxes from it, and
 * each edit rebuilds the model to refresh the cost line. A run goes from the checked settings
 * through PlanRun to a TNecRunner, whose signals lead back to ShowPoints, the one place where the
 * sweep held by the window is replaced. The plots, the table and the pattern share one picked
 * index, kept in step by Show. Stopping, finishing, failing and closing all end by showing the
 * runner's points and then putting the controls back to idle.
 */
#include "ui/uMirdex_Sim.h"

#include "platform/Application.h"
#include "platform/ErrorHandler.h"
#include "platform/MessageBoxes.h"
#include "platform/NecProgram.h"
#include "platform/SystemMemory.h"
#include "sim/NecModel.h"
#include "sim/NecRunner.h"
#include "sim/SweepCost.h"
#include "sim/SweepText.h"
#include "platform/Utf8.h"
#include "text/InputReading.h"
#include "text/ResultsText.h"
#include "ui/Controls.h"
#include "ui/GroupFrame.h"
#include "ui/PatternPlot.h"
#include "ui/ResultsCopy.h"
#include "ui/SweepPlot.h"
#include "ui/SweepTable.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Each edit box carries its caption label 3 pixels above it, as in the main window.
constexpr int CaptionGap = 3;
constexpr int EditHeight = 21;

// The sentence the window shows where nec2c cannot be found.
QString MissingEngineSentence()
{
#ifdef _WIN32
    return FromUtf8("Для моделирования нужна программа nec2c.exe, но рядом с программой она не найдена.");
#else
    return FromUtf8("Для моделирования нужна программа nec2c: установите пакет nec2c.");
#endif
}

}  // namespace

// Completed here, so the header can declare PlanRun without including the model's own header.
struct TfSim::TRunPlan {
    TNecModel Model;
    // Zero is the refusal value: UpdateModelLine and bRunClick both test for it before they use
    // the plan.
    int Processes;
};

// Builds the controls and their connections but fills in no settings; the boxes stay empty until
// FormShow, which also looks up the nec2c program.
TfSim::TfSim(QWidget* parent) : TModalForm(parent, QSize(840, 420), TBorder::Sizeable)
{
    setFont(DialogFont(false));
    setWindowTitle(FromUtf8("Моделирование антенны"));

    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    root->setSpacing(8);

    // The settings, the cost of a run and the buttons down the left side.
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    root->addLayout(left);
    gSettings = new QGroupBox(FromUtf8(" Параметры модели: "), this);
    gSettings->setObjectName("gSettings");
    UseCaptionFrame(gSettings);
    auto* boxes = new QVBoxLayout(gSettings);
    boxes->setContentsMargins(8, 6, 8, 8);
    boxes->setSpacing(0);
    eDiameter = AddEdit(gSettings, "eDiameter", "&Диаметр элементов, мм", "Диаметр трубок элементов");
    cTaper = new QCheckBox(FromUtf8("С&ужение по Tau"), gSettings);
    cTaper->setObjectName("cTaper");
    ClickAtOnce(cTaper);
    cTaper->setToolTip(FromUtf8("Элементы тоньше самого длинного в Tau раз каждый, как при подборе трубок по масштабу"));
    boxes->addSpacing(4);
    boxes->addWidget(cTaper);
    eLow = AddEdit(gSettings, "eLow", "&Нижняя частота, МГц", "Нижняя частота моделирования");
    eHigh = AddEdit(gSettings, "eHigh", "&Верхняя частота, МГц", "Верхняя частота моделирования");
    eCount = AddEdit(gSettings, "eCount", "&Число частот", "Число частот первого прохода, целое");
    eReference = AddEdit(gSettings, "eReference", "Сопротивление для &КСВ, Ом",
                         "Волновое сопротивление, относительно которого считается КСВ");
    left->addWidget(gSettings);

    lModel = new QLabel(this);
    lModel->setObjectName("lModel");
    lModel->setWordWrap(true);
    left->addWidget(lModel);
    lEngine = new QLabel(MissingEngineSentence(), this);
    lEngine->setObjectName("lEngine");
    lEngine->setWordWrap(true);
    lEngine->hide();
    left->addWidget(lEngine);
    left->addStretch(1);

    pbSweep = new QProgressBar(this);
    pbSweep->setObjectName("pbSweep");
    // A range of 0 to 0 would turn a QProgressBar into a busy indicator, so the idle bar has one
    // step and stands at zero.
    pbSweep->setRange(0, 1);
    pbSweep->setValue(0);
    pbSweep->setFormat(FromUtf8("%v из %m"));
    pbSweep->setAccessibleName(FromUtf8("Рассчитано частот"));
    left->addWidget(pbSweep);

    auto* buttons = new QGridLayout;
    buttons->setSpacing(6);
    bRun = AddButton(this, "bRun", {}, "&Моделировать", "Рассчитать антенну по частотам программой nec2c");
    bStop = AddButton(this, "bStop", {}, "С&топ", "Остановить моделирование, сохранив рассчитанное");
    bSave = AddButton(this, "bSave", {}, "&Сохранить модель...", "Записать модель в файл NEC-2 (.nec)");
    bClose = AddButton(this, "bClose", {}, "&Закрыть", "Вернуться к результатам расчета");
    for (QPushButton* button : {bRun, bStop, bSave, bClose})
        button->setFixedHeight(25);
    buttons->addWidget(bRun, 0, 0);
    buttons->addWidget(bStop, 0, 1);
    buttons->addWidget(bSave, 1, 0);
    buttons->addWidget(bClose, 1, 1);
    left->addLayout(buttons);

    // The results on the right: the plots or the table, and the summary line below them.
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    root->addLayout(right, 1);
    tabs = new QTabWidget(this);
    tabs->setObjectName("tabs");
    // The tab bar stands in the tab order by itself; the tab widget, which would hand the focus on
    // to it from another place in the order, takes none.
    tabs->setFocusProxy(nullptr);
    tabs->setFocusPolicy(Qt::NoFocus);
    tabs->tabBar()->setFocusPolicy(Qt::TabFocus);
    right->addWidget(tabs, 1);

    auto* plotsPage = new QWidget;
    plotsPage->setObjectName("plotsPage");
    auto* plots = new QHBoxLayout(plotsPage);
    plots->setContentsMargins(4, 4, 4, 4);
    plots->setSpacing(4);
    auto* sweeps = new QVBoxLayout;
    sweeps->setSpacing(2);
    pSwr = new TSweepPlot(TSweepQuantity::Swr, plotsPage);
    pSwr->setObjectName("pSwr");
    pGain = new TSweepPlot(TSweepQuantity::Gain, plotsPage);
    pGain->setObjectName("pGain");
    pFrontToBack = new TSweepPlot(TSweepQuantity::FrontToBack, plotsPage);
    pFrontToBack->setObjectName("pFrontToBack");
    plots_ = {pSwr, pGain, pFrontToBack};
    for (TSweepPlot* plot : plots_)
        sweeps->addWidget(plot, 1);
    plots->addLayout(sweeps, 3);
    auto* pattern = new QVBoxLayout;
    pattern->setSpacing(2);
    pPattern = new TPatternPlot(plotsPage);
    pPattern->setObjectName("pPattern");
    pattern->addWidget(pPattern, 1);
    lPoint = new QLabel(plotsPage);
    lPoint->setObjectName("lPoint");
    lPoint->setWordWrap(true);
    // Room for three lines is held even while the label is empty, so the pattern above it does not
    // change size when the figures of a point appear.
    lPoint->setMinimumHeight(3 * lPoint->fontMetrics().height());
    lPoint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pattern->addWidget(lPoint);
    plots->addLayout(pattern, 2);
    tabs->addTab(plotsPage, FromUtf8("&Графики"));

    tSweep = new QTableView;
    tSweep->setObjectName("tSweep");
    tSweep->setAccessibleName(FromUtf8("Таблица частот"));
    rows_ = new TSweepRows(tSweep);
    // setModel gives the view a new selection model, so the connection to selectionModel() below
    // has to come after it, and would be lost if another model were set later.
    tSweep->setModel(rows_);
    tSweep->verticalHeader()->hide();
    tSweep->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tSweep->verticalHeader()->setDefaultSectionSize(tSweep->fontMetrics().height() + 4);
    // The columns share the table's width (FitColumns), none narrower than its caption.
    tSweep->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tSweep->horizontalHeader()->setStretchLastSection(false);
    // The filter watches the viewport, not the table, because the columns share the viewport's
    // width, which also changes when the vertical scroll bar comes or goes.
    tSweep->viewport()->installEventFilter(this);
    tSweep->horizontalHeader()->setSectionsClickable(false);
    tSweep->setSelectionMode(QAbstractItemView::SingleSelection);
    tSweep->setSelectionBehavior(QAbstractItemView::SelectRows);
    tSweep->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control instead of walking through its cells, which the
    // tab order below relies on.
    tSweep->setTabKeyNavigation(false);
    tSweep->setWordWrap(false);
    tabs->addTab(tSweep, FromUtf8("Т&аблица"));

    lSummary = new QLabel(this);
    lSummary->setObjectName("lSummary");
    lSummary->setMinimumHeight(lSummary->fontMetrics().height());
    right->addWidget(lSummary);

    // Down the settings, the run, the results, then saving and closing. The tab bar itself, not
    // the tab widget, whose own chain would take in the pages.
    QWidget* const order[] = {eDiameter, cTaper, eLow,  eHigh,        eCount, eReference, bRun,  bStop,
                              tabs->tabBar(), pSwr, pGain, pFrontToBack, tSweep, bSave,    bClose};
    // setTabOrder links two widgets at a time, so the 15 entries make 14 links, made from front to
    // back because each call places its second widget after its first.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // textChanged also fires when code sets the text, which is why FormShow blocks the signals
    // while it fills the boxes.
    for (QLineEdit* edit : {eDiameter, eLow, eHigh, eCount, eReference})
        connect(edit, &QLineEdit::textChanged, this, [this] { Guarded([this] { UpdateModelLine(); }); });
    connect(cTaper, &QCheckBox::toggled, this, [this] { Guarded([this] { UpdateModelLine(); }); });
    connect(bRun, &QPushButton::clicked, this, &TfSim::bRunClick);
    connect(bStop, &QPushButton::clicked, this, &TfSim::bStopClick);
    connect(bSave, &QPushButton::clicked, this, &TfSim::bSaveClick);
    connect(bClose, &QPushButton::clicked, this, &TfSim::bCloseClick);
    for (TSweepPlot* plot : plots_)
        connect(plot, &TSweepPlot::MarkerPicked, this, [this](int index) { Guarded([&] { PickPoint(index); }); });
    connect(tSweep->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // When Show moves the current row itself, picked_ already holds that row and
                // nothing happens here. Only a row the user went to differs, and only that counts
                // as the user's pick.
                if (current.isValid() && current.row() != picked_)
                    Guarded([&] { PickPoint(current.row()); });
            });

    // The copy keys take the whole table from anywhere in the window but an edit box, which
    // copies its own text.
    InstallResultsCopy(this, {}, tSweep);

    KeepDefaultButton(bRun);
    // program_ is still empty at this point, so «Моделировать» stays disabled until FormShow has
    // looked for the engine.
    SetRunning(false);
    eDiameter->setFocus();
}

// Defined here, where TNecRunner is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete the runner.
TfSim::~TfSim() = default;

// Appends a caption and its box to the end of the parent's layout, so the order of the calls is
// the order down the window.
QLineEdit* TfSim::AddEdit(QWidget* parent, const char* name, const char* caption, const char* hint)
{
    // The cast is unchecked: the parent must already have a QVBoxLayout as its layout.
    auto* layout = static_cast<QVBoxLayout*>(parent->layout());
    auto* label = new QLabel(FromUtf8(caption), parent);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedHeight(EditHeight);
    edit->setToolTip(FromUtf8(hint));
    // No limit of its own, and a pasted text keeps its first line, as in the main window.
    edit->setMaxLength(std::numeric_limits<int>::max());
    KeepToOneLine(edit);
    // The buddy makes the & letter of the caption move the focus to this box.
    label->setBuddy(edit);
    // The gap separates a box from what stands above it, so the first one in the group gets none.
    if (layout->count() > 0)
        layout->addSpacing(6);
    layout->addWidget(label);
    layout->addSpacing(CaptionGap);
    layout->addWidget(edit);
    return edit;
}

// Finds the box to send the user to when CheckSimSettings refuses a value.
QLineEdit* TfSim::EditOf(TSimField field) const
{
    switch (field) {
    case TSimField::ElementDiameter:
        return eDiameter;
    case TSimField::LowFreq:
        return eLow;
    case TSimField::HighFreq:
        return eHigh;
    case TSimField::FrequencyCount:
        return eCount;
    case TSimField::ReferenceImpedance:
        return eReference;
    // A problem of the design itself belongs to no box; the null returned tells ReadSettings to
    // leave the focus alone.
    case TSimField::Design:
        break;
    }
    return nullptr;
}

void TfSim::SetDesign(const TDesignResult& design)
{
    // No control is touched here. The boom line reaches lModel at the next UpdateModelLine, which
    // FormShow calls, while the checks and the models use the new design at once.
    design_ = design;
    // The boom as the model takes it and as the design procedure does; nothing for a boom whose
    // halves touch, which cannot be modelled.
    boomLine_ = design_.BoomSpacing > design_.BoomDiameter
                    ? FromUtf8(BoomLineText(TwinLineImpedance(design_.BoomSpacing, design_.BoomDiameter),
                                            TwinLineImpedanceApprox(design_.BoomSpacing, design_.BoomDiameter)))
                    : QString();
}

void TfSim::FormShow()
{
    // A showing starts from the design's own settings, with no sweep (closing stopped the last
    // one). The model's line is written once, when all the boxes are filled.
    const TSimSettings settings = DefaultSimSettings(design_);
    {
        // Without the blockers each box filled would call UpdateModelLine and build a model from a
        // mix of old and new values. They last to the closing brace, and the single call at the
        // end of the method does the work.
        const QSignalBlocker blockers[] = {QSignalBlocker(eDiameter), QSignalBlocker(cTaper),
                                           QSignalBlocker(eLow),      QSignalBlocker(eHigh),
                                           QSignalBlocker(eCount),    QSignalBlocker(eReference)};
        eDiameter->setText(FromUtf8(FormatNumber(settings.ElementDiameter)));
        cTaper->setChecked(settings.TaperByTau);
        eLow->setText(FromUtf8(FormatNumber(settings.LowFreq)));
        eHigh->setText(FromUtf8(FormatNumber(settings.HighFreq)));
        eCount->setText(QString::number(settings.FrequencyCount));
        eReference->setText(FromUtf8(FormatNumber(settings.ReferenceImpedance)));
    }

    // Must come before SetRunning below, which enables «Моделировать» only when program_ is not
    // empty.
    program_ = NecProgram();
    lEngine->setVisible(program_.isEmpty());
    for (TSweepPlot* plot : plots_)
        plot->SetBand(settings.LowFreq, settings.HighFreq);
    pGain->SetReference(design_.Gain);
    picked_ = -1;
    // With no user's pick left over, the first points of the next sweep are marked by the middle
    // of the band and not by a frequency chosen in the old one.
    userPicked_ = false;
    ShowPoints({}, 0);
    SetRunning(false);
    UpdateModelLine();
}

// Shows nothing itself, so UpdateModelLine can call it at each keystroke while ReadSettings turns
// the same outcome into a warning. It stops at the first bad box and leaves the values after it at
// their defaults, so Settings may be used only when Bad is null.
TfSim::TTyped TfSim::ReadTyped() const
{
    TTyped typed;
    TSimSettings& settings = typed.Settings;
    settings.TaperByTau = cTaper->isChecked();
    // Read as a double so that it can go through the same table and ParseNumber as the other
    // boxes; it becomes an int only after the check in the loop.
    double count = 0;
    const struct {
        QLineEdit* edit;
        double* value;
        const char* ofWhat;
    } numbers[] = {
        {eDiameter, &settings.ElementDiameter, "диаметра элементов"},
        {eLow, &settings.LowFreq, "нижней частоты"},
        {eHigh, &settings.HighFreq, "верхней частоты"},
        {eCount, &count, "числа частот"},
        {eReference, &settings.ReferenceImpedance, "сопротивления для КСВ"},
    };
    for (const auto& number : numbers) {
        const std::string text = number.edit->text().toStdString();
        if (!ParseNumber(text, *number.value)) {
            typed.Bad = number.edit;
            typed.Message =
                FromUtf8(ConversionMessage(std::string("Некорректный ввод значения ") + number.ofWhat + " (", text));
            return typed;
        }
        // 10.5 is refused because its floor is 10, and 3000000000 because it is over the limit,
        // which keeps the later cast within the range of int. Zero and negative whole numbers pass
        // here and go on to CheckSimSettings.
        if (number.edit == eCount && (count != std::floor(count) || std::fabs(count) > 1e9)) {
            typed.Bad = eCount;
            typed.Message = FromUtf8("Число частот (" + text + ") должно быть целым.");
            return typed;
        }
    }
    settings.FrequencyCount = static_cast<int>(count);
    return typed;
}

// Checks in two stages: first that each box holds a number, then that the numbers suit the design.
// The second stage needs all the values, so it runs only when the first found nothing.
std::optional<TSimSettings> TfSim::ReadSettings()
{
    const auto refuse = [this](QLineEdit* edit, const QString& message) -> std::optional<TSimSettings> {
        ShowWarning(this, message);
        // Null for a problem of the design, where the warning is all there is to show. Otherwise
        // the text is selected, so that typing replaces it.
        if (edit) {
            edit->setFocus();
            edit->selectAll();
        }
        return std::nullopt;
    };
    const TTyped typed = ReadTyped();
    if (typed.Bad)
        return refuse(typed.Bad, typed.Message);
    if (const std::optional<TSimProblem> problem = CheckSimSettings(design_, typed.Settings))
        return refuse(EditOf(problem->Field), FromUtf8(problem->Message));
    return typed.Settings;
}

// Expects settings that CheckSimSettings has let through, as both callers ensure.
TfSim::TRunPlan TfSim::PlanRun(const TSimSettings& settings) const
{
    // The count starts at zero because it depends on the matrix size of the model, which has to be
    // built first.
    TRunPlan plan{BuildNecModel(design_, settings), 0};
    plan.Processes = SweepProcesses(ModelMatrixBytes(plan.Model), PhysicalMemoryBytes(), QThread::idealThreadCount());
    return plan;
}

// Runs at each change of a setting, so problems go into the label and never into a warning box.
void TfSim::UpdateModelLine()
{
    QStringList lines;
    const TTyped typed = ReadTyped();
    const std::optional<TSimSettings> settings =
        typed.Bad ? std::nullopt : std::optional<TSimSettings>(typed.Settings);
    const std::optional<TSimProblem> problem =
        settings ? CheckSimSettings(design_, *settings) : std::optional<TSimProblem>();
    if (!settings) {
        lines << FromUtf8("Проверьте значения параметров модели.");
    } else if (problem) {
        lines << FromUtf8(problem->Message);
    } else {
        const TRunPlan plan = PlanRun(*settings);
        const int segments = plan.Model.SegmentCount;
        // This case comes first so that the time estimate is never asked for with zero processes.
        if (plan.Processes == 0)
            lines << FromUtf8("Сегментов: ") + QString::number(segments) + FromUtf8(", модель не поместится в памяти");
        else
            // Log-periodic arrays have narrow resonances, and the refinement usually spends all its
            // points on them: the estimate counts them.
            lines << FromUtf8(SweepCostLine(
                segments,
                EstimatedSweepSeconds(segments, settings->FrequencyCount + MaxRefinementPoints, plan.Processes)));
    }
    // Depends on the design alone, so it is shown even while the settings are unreadable or
    // refused.
    if (!boomLine_.isEmpty())
        lines << boomLine_;
    lModel->setText(lines.join('\n'));
}

bool TfSim::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tSweep->viewport() && event->type() == QEvent::Resize)
        FitColumns();
    // The resize is only observed: the event still goes on to the viewport.
    return TModalForm::eventFilter(watched, event);
}

void TfSim::FitColumns()
{
    // Each column as wide as its caption or a long number, whichever is wider; what the table has
    // over goes to all of them alike.
    const QHeaderView& header = *tSweep->horizontalHeader();
    const QFontMetrics metrics = tSweep->fontMetrics();
    std::array<int, SweepColumnCount> widths{};
    int total = 0;
    for (int column = 0; column < SweepColumnCount; ++column) {
        const QString number = column == 0 ? QStringLiteral("00000.000") : QStringLiteral("-0000.00");
        widths[static_cast<std::size_t>(column)] =
            std::max(header.sectionSizeHint(column), metrics.horizontalAdvance(number) + 12);
        total += widths[static_cast<std::size_t>(column)];
    }
    // When the viewport is narrower than the columns need, this is zero; they keep their least
    // widths and the table scrolls sideways.
    const int over = std::max(tSweep->viewport()->width() - total, 0);
    for (int column = 0; column < SweepColumnCount; ++column) {
        // The last column also takes the remainder, so the widths fill the viewport to the pixel.
        // With 7 columns and 23 pixels over, six get 3 more and the last gets 3 + 2 = 5.
        const int share = over / SweepColumnCount + (column == SweepColumnCount - 1 ? over % SweepColumnCount : 0);
        tSweep->setColumnWidth(column, widths[static_cast<std::size_t>(column)] + share);
    }
}

bool TfSim::Running() const
{
    // The runner is kept after its sweep ends, so a runner that exists does not by itself mean a
    // sweep in progress.
    return runner_ && runner_->Running();
}

void TfSim::SetRunning(bool running)
{
    // Read before anything is disabled, because Qt moves the focus away from a widget as it is
    // disabled and the tests below would then see another one.
    QWidget* focus = focusWidget();
    const bool engine = !program_.isEmpty();
    gSettings->setEnabled(!running);
    bRun->setEnabled(engine && !running);
    bStop->setEnabled(running);
    // The focus goes from what a run disables to «Стоп», and back to «Моделировать» after it.
    if (running && focus && (focus == bRun || gSettings->isAncestorOf(focus)))
        bStop->setFocus();
    else if (!running && focus == bStop)
        (engine ? static_cast<QWidget*>(bRun) : eDiameter)->setFocus();
}

void TfSim::ShowPoints(const std::vector<TSweepPoint>& points, int planned)
{
    // The pick is remembered by frequency, and before points_ is replaced, because a point added
    // lower in the band shifts the indexes: what was row 2 may now be row 3.
    const bool anyPicked = picked_ >= 0 && picked_ < static_cast<int>(points_.size());
    const double pickedFrequency = anyPicked ? points_[static_cast<std::size_t>(picked_)].Frequency : 0;
    points_ = points;
    rows_->SetPoints(points_);
    for (TSweepPlot* plot : plots_)
        plot->SetPoints(points_);
    // planned is 0 when the window is first shown; at least one step keeps the bar from turning
    // into a busy indicator.
    pbSweep->setRange(0, std::max(planned, 1));
    // QProgressBar ignores a value beyond its range, so the count is held to the maximum for the
    // bar to stand full and not at its old value.
    pbSweep->setValue(std::min(static_cast<int>(points_.size()), std::max(planned, 1)));
    lSummary->setText(FromUtf8(SweepSummaryLine(points_)));

    int index = -1;
    if (!points_.empty()) {
        // The geometric mean is the middle on a log axis: for 10 and 40 it is 20, a factor of 2
        // from either end. It is taken from the points present so far, so it can move as they come
        // in.
        const double middle = std::sqrt(points_.front().Frequency * points_.back().Frequency);
        const double wanted = userPicked_ && anyPicked ? pickedFrequency : middle;
        index = 0;
        // Distance is measured as a ratio, not in MHz. For a wanted 20, the point at 26 (log 0.26)
        // wins over the one at 15 (log 0.29), though 15 is nearer in MHz. On a tie the earlier
        // point stays.
        for (std::size_t i = 1; i < points_.size(); ++i)
            if (std::fabs(std::log(points_[i].Frequency / wanted))
                < std::fabs(std::log(points_[static_cast<std::size_t>(index)].Frequency / wanted)))
                index = static_cast<int>(i);
    }
    // With no points the index is still -1, which clears the markers, the pattern and the figures.
    Show(index);
}

void TfSim::PickPoint(int index)
{
    // Set before Show, which reads it to decide whether the table may scroll to the row. From here
    // on ShowPoints follows the picked frequency until a new run or showing resets the flag.
    userPicked_ = true;
    Show(index);
}

// Brings the plots, the pattern, the figures and the table to one point without changing who
// picked it, so both PickPoint and ShowPoints can use it. An index outside the points clears the
// pick.
void TfSim::Show(int index)
{
    if (index < 0 || index >= static_cast<int>(points_.size())) {
        picked_ = -1;
        for (TSweepPlot* plot : plots_)
            plot->SetMarker(-1);
        pPattern->SetPoint(std::nullopt);
        lPoint->clear();
        return;
    }
    // Has to be set before setCurrentIndex below, whose signal is compared with it; otherwise the
    // window's own choice would come back through PickPoint as the user's.
    picked_ = index;
    const TSweepPoint& point = points_[static_cast<std::size_t>(index)];
    for (TSweepPlot* plot : plots_)
        plot->SetMarker(index);
    pPattern->SetPoint(point);
    lPoint->setText(FromUtf8(SweepPointLine(point)));
    // True when the pick came from the table itself, where there is no row left to move to.
    if (tSweep->currentIndex().row() == index)
        return;
    // The user's pick brings its row into view; the window's own, which follows the middle of the
    // band as points come in, leaves the table where the user may be reading it.
    QScrollBar* const bars[] = {tSweep->verticalScrollBar(), tSweep->horizontalScrollBar()};
    const int scrolled[] = {bars[0]->value(), bars[1]->value()};
    tSweep->setCurrentIndex(rows_->index(index, 0));
    if (!userPicked_ && tSweep->isVisible()) {
        for (std::size_t i = 0; i < std::size(bars); ++i)
            bars[i]->setValue(scrolled[i]);
    }
}

void TfSim::bRunClick()
{
    Guarded([this] {
        // The same conditions disable the button, but this method is public and can be called
        // without it.
        if (Running() || program_.isEmpty())
            return;
        const std::optional<TSimSettings> settings = ReadSettings();
        if (!settings)
            return;
        const TRunPlan plan = PlanRun(*settings);
        if (plan.Processes == 0) {
            ShowWarning(this, FromUtf8("Модель из ") + QString::number(plan.Model.SegmentCount)
                                  + FromUtf8(" сегментов не поместится в памяти компьютера: уменьшите верхнюю частоту."));
            // The upper frequency takes the focus because the warning asks for it to be lowered.
            eHigh->setFocus();
            eHigh->selectAll();
            return;
        }
        // Replaces and destroys the runner of the previous sweep, which is idle here since
        // Running() was false. Its connections go with it, so nothing of the old sweep can reach
        // the window any more.
        runner_ = std::make_unique<TNecRunner>(program_);
        connect(runner_.get(), &TNecRunner::PointReady, this, [this] { Guarded([this] { PointReady(); }); });
        connect(runner_.get(), &TNecRunner::Finished, this, [this] { Guarded([this] { SweepFinished(); }); });
        connect(runner_.get(), &TNecRunner::Failed, this,
                [this](const QString& message) { Guarded([&] { SweepFailed(message); }); });
        // The plots take the band of this run; later edits in the boxes leave it as it is until
        // the next run or showing.
        for (TSweepPlot* plot : plots_)
            plot->SetBand(settings->LowFreq, settings->HighFreq);
        picked_ = -1;
        userPicked_ = false;
        // Clears the old sweep from every view and sets the progress to 0 of the first pass.
        ShowPoints({}, settings->FrequencyCount);
        SetRunning(true);
        // Started last, with the views cleared and the controls already in the running state, so
        // whatever the runner reports finds the window ready and an ending is not overwritten by
        // SetRunning(true).
        runner_->Start(plan.Model, *settings, plan.Processes);
    });
}

void TfSim::PointReady()
{
    // Shown from an event of its own: the runner has just started the next process in this one,
    // which may wait for a busy core, and showing the points repaints the window (the progress bar
    // repaints at once). Points that come in together are shown once.
    if (showPending_)
        return;
    // Three points that arrive before the next turn of the event loop set one timer, and its one
    // showing takes all three from the runner's plan.
    showPending_ = true;
    QTimer::singleShot(0, this, [this] {
        Guarded([this] {
            // Shown already when the sweep ended or stopped in between.
            if (showPending_ && runner_)
                ShowRunnerPoints();
        });
    });
}

// Needs a runner: the signal handlers run only because one exists, and the timer and bStopClick
// test for it first.
void TfSim::ShowRunnerPoints()
{
    showPending_ = false;
    // The planned total is read again together with the points, so the progress bar follows the
    // plan as it stands.
    ShowPoints(runner_->Plan().Points(), runner_->Plan().Planned());
}

void TfSim::SweepFinished()
{
    // The last points are shown at once, without waiting for a pending timer, which then finds the
    // flag cleared and does nothing.
    ShowRunnerPoints();
    SetRunning(false);
}

void TfSim::SweepFailed(const QString& message)
{
    // What was calculated before the failure stays on view, and the window is back to idle before
    // the warning appears.
    ShowRunnerPoints();
    SetRunning(false);
    ShowWarning(this, FromUtf8("Моделирование прервано. ") + message);
}

void TfSim::bStopClick()
{
    Guarded([this] {
        if (!runner_)
            return;
        // Stopped before its points are read, so that what is shown is the final state. The window
        // is put back to idle right here, without waiting for a signal from the runner.
        runner_->Stop();
        ShowRunnerPoints();
        SetRunning(false);
    });
}

// Both close() and hide() come down to setVisible(false), so one override covers them.
void TfSim::setVisible(bool visible)
{
    // Closing the window, however it closes, stops a run as «Стоп» does.
    if (!visible && Running())
        bStopClick();
    TModalForm::setVisible(visible);
}

bool TfSim::SaveDeck(const QString& path)
{
    // Reads and checks the boxes afresh; bad input has already been explained to the user when
    // false comes back.
    const std::optional<TSimSettings> settings = ReadSettings();
    return settings && SaveDeck(path, *settings);
}

// Takes settings already checked, so bSaveClick, which has read them before asking for the file,
// does not check or warn a second time.
bool TfSim::SaveDeck(const QString& path, const TSimSettings& settings)
{
    const TNecModel model = BuildNecModel(design_, settings);
    // The frequencies come from the settings alone and not from a sweep on view, so a model can be
    // saved without a run and without nec2c.
    const std::vector<double> frequencies =
        LogSpacedFrequencies(settings.LowFreq, settings.HighFreq, settings.FrequencyCount);
    const std::string deck = WriteNecDeck(model, frequencies, DesignComments(design_, settings));

    // Written whole to a temporary file beside the target and renamed only then: a failure leaves
    // the folder as it was.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    // Each step runs only if the one before it succeeded, and a write shorter than the deck counts
    // as a failure.
    if (written)
        written = file.write(deck.data(), static_cast<qint64>(deck.size())) == static_cast<qint64>(deck.size());
    if (written)
        written = file.commit();
    if (!written) {
        // Taken before cancelWriting, which may set an error of its own in place of the real
        // reason.
        const QString reason = file.errorString();
        file.cancelWriting();
        ShowWarning(this, FromUtf8("Не удалось сохранить модель в файл «") + QDir::toNativeSeparators(path) + FromUtf8("»: ")
                              + reason + FromUtf8("."));
    }
    return written;
}

void TfSim::bSaveClick()
{
    Guarded([this] {
        // Bad settings are said before the file is asked for.
        const std::optional<TSimSettings> settings = ReadSettings();
        if (!settings)
            return;
        QFileDialog dialog(this, FromUtf8("Сохранить модель NEC-2"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(FromUtf8("Модели NEC-2 (*.nec)"));
        dialog.setDefaultSuffix(QStringLiteral("nec"));
        // The suggested name carries the band: limits formatted as 14 and 30 give lpda-14-30.nec.
        dialog.selectFile(QStringLiteral("lpda-%1-%2.nec")
                              .arg(FromUtf8(FormatNumber(settings->LowFreq)), FromUtf8(FormatNumber(settings->HighFreq))));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        // The result is not needed, since SaveDeck itself tells the user of a failure.
        SaveDeck(dialog.selectedFiles().front(), *settings);
    });
}

void TfSim::bCloseClick()
{
    // A sweep still running is stopped on the way, in setVisible.
    close();
}
