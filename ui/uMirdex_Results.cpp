#include "ui/uMirdex_Results.h"

#include "engine/DesignRecord.h"
#include "platform/Application.h"
#include "platform/ErrorHandler.h"
#include "platform/FormPrinting.h"
#include "platform/JpegImage.h"
#include "platform/Utf8.h"
#include "text/ResultsText.h"
#include "ui/Bevel.h"
#include "ui/Controls.h"
#include "ui/ElementTable.h"
#include "ui/GroupFrame.h"
#include "ui/ResultsCopy.h"
#include "ui/ResultsFit.h"
#include "ui/uMirdex_Pic.h"
#include "ui/uMirdex_Sim.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TSummaryLabel {
    QLabel* TfResults::*label;
    const char* name;
    int top;
    const char* layoutCaption;  // stands only until the first showing replaces it
};

// Top to bottom, which is the order of the summary lines.
constexpr std::array<TSummaryLabel, SummaryLineCount> SummaryLayout{{
    {&TfResults::lLow, "lLow", 16, "Нижняя частота: "},
    {&TfResults::lHigh, "lHigh", 32, "Верхняя частота: "},
    {&TfResults::lTau, "lTau", 48, "Значение Tau: "},
    {&TfResults::lSigma, "lSigma", 64, "Значение Sigma: "},
    {&TfResults::lFeeder, "lFeeder", 80, "Волновое сопротивление линии: "},
    {&TfResults::lBoomDiam, "lBoomDiam", 96, "Диаметр бума: "},
    {&TfResults::lBoomHalfs, "lBoomHalfs", 112, "Расстояние между половинами бума: "},
    {&TfResults::lGain, "lGain", 128, "Усиление: "},
    {&TfResults::lElems, "lElems", 144, "Количество элементов: "},
    {&TfResults::lTotEl, "lTotEl", 160, "lTotEl"},
    {&TfResults::lTotBoom, "lTotBoom", 176, "lTotBoom"},
}};

struct TColumn {
    const char* caption;
    int width;
};

// 645 pixels in all, the inner width of the table.
constexpr std::array<TColumn, TElementRows::ColumnCount> Columns{{
    {"Номер", 55},
    {"Длина", 55},
    {"Половина длины", 115},
    {"Расстояние от предыдущего элемента", 250},
    {"Расстояние от конца бума", 170},
}};

constexpr int LabelHeight = 13;

QGroupBox* AddGroup(QWidget* parent, const char* name, const QRect& geometry, const char* caption)
{
    auto* group = new QGroupBox(QString::fromUtf8(caption), parent);
    group->setObjectName(name);
    group->setGeometry(geometry);
    group->setFont(DialogFont(true));
    UseCaptionFrame(group);
    return group;
}

// Summary labels keep their height and size their width to the text.
void SetLine(QLabel* label, const QString& text)
{
    label->setText(text);
    label->resize(label->sizeHint().width(), LabelHeight);
}

}  // namespace

TfResults::TfResults(QWidget* parent)
    : TModalForm(parent, QSize(681, 708), TBorder::Fixed)
{
    setFont(DialogFont(false));

    grp1 = AddGroup(this, "grp1", QRect(8, 8, 345, 201), " Антенна: ");
    for (const TSummaryLabel& line : SummaryLayout) {
        auto* label = new QLabel(grp1);
        label->setObjectName(line.name);
        // Measured only when a design's line goes in: until then the label holds its place and the
        // layout's caption, and nothing shows it.
        label->setGeometry(16, line.top, 0, LabelHeight);
        label->setText(QString::fromUtf8(line.layoutCaption));
        this->*line.label = label;
    }

    grp2 = AddGroup(this, "grp2", QRect(360, 8, 313, 201), "Вид антенны:");
    iAntenna = new QLabel(grp2);
    iAntenna->setObjectName("iAntenna");
    iAntenna->setGeometry(9, 19, 295, 142);
    iAntenna->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Kept as the program carries it until the first filling decodes it.
    drawing_ = ReadResource(QStringLiteral(":/drawings/antenna_small.jpg"));

    bvl1 = new TBevel(this, QRect(0, 656, 913, 3));
    bvl1->setObjectName("bvl1");

    grp3 = AddGroup(this, "grp3", QRect(8, 216, 665, 429), " Параметры элементов (длина и расстояние в метрах): ");

    bClose = AddButton(this, "bClose", QRect(576, 672, 99, 25), "&Закрыть", "Вернуться в главное окно");
    bClose->setDefault(true);
    bPrint = AddButton(this, "bPrint", QRect(8, 672, 99, 25), "&Печать...", "Печать формы с параметрами антенны");
    // «Печать...» shows its underlined П, but the letter belongs to «Просмотр» alone.
    bPrint->setShortcut(QKeySequence());
    // Beside «Печать...», as wide as its caption needs in the window's face.
    bSim = AddButton(this, "bSim", QRect(115, 672, 115, 25), "&Моделирование...",
                     "Проверить антенну моделированием NEC-2");

    lv1 = new QTableView(grp3);
    lv1->setObjectName("lv1");
    lv1->setGeometry(8, 24, 649, 393);
    // The list view's sunken two-pixel edge, inside which the five columns fill the 645 pixels.
    lv1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    TElementRows::TRow captions;
    for (std::size_t column = 0; column < Columns.size(); ++column)
        captions[column] = QString::fromUtf8(Columns[column].caption);
    rows_ = new TElementRows(captions, lv1);
    lv1->setModel(rows_);
    for (std::size_t column = 0; column < Columns.size(); ++column)
        lv1->setColumnWidth(static_cast<int>(column), Columns[column].width);
    QHeaderView* header = lv1->horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Rows of one height, set once, so that two hundred rows go in without measuring each.
    QHeaderView* rowHeader = lv1->verticalHeader();
    rowHeader->hide();
    rowHeader->setSectionResizeMode(QHeaderView::Fixed);
    rowHeader->setDefaultSectionSize(lv1->fontMetrics().height() + 4);
    lv1->setShowGrid(true);
    lv1->setWordWrap(false);
    lv1->setSortingEnabled(false);
    lv1->setCornerButtonEnabled(false);
    lv1->setSelectionMode(QAbstractItemView::SingleSelection);
    lv1->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv1->setItemDelegate(new TListViewItems(lv1));
    lv1->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // Tab leaves the table for the next control instead of walking its cells.
    lv1->setTabKeyNavigation(false);
    lv1->installEventFilter(this);
    ShowSelection(false);

    cView = AddButton(grp2, "cView", QRect(8, 168, 297, 25), "&Просмотр", "Просмотр полного конструктива антенны");
    cView->setFont(DialogFont(false));

    setTabOrder(cView, lv1);
    setTabOrder(lv1, bClose);
    setTabOrder(bClose, bPrint);
    setTabOrder(bPrint, bSim);

    // The focused item of a list view is a row, shown and edited in its first column: a click in
    // another column makes the row current there, without scrolling the table sideways.
    connect(lv1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (!current.isValid() || current.column() == 0)
            return;
        QScrollBar* sideways = lv1->horizontalScrollBar();
        const int position = sideways->value();
        lv1->selectionModel()->setCurrentIndex(current.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
        sideways->setValue(position);
    });
    connect(bClose, &QPushButton::clicked, this, &TfResults::bCloseClick);
    connect(bPrint, &QPushButton::clicked, this, &TfResults::bPrintClick);
    connect(cView, &QPushButton::clicked, this, &TfResults::cViewClick);
    connect(bSim, &QPushButton::clicked, this, &TfResults::bSimClick);

    // The copy keys take the whole result; on a screen lower than the window the table gives way.
    InstallResultsCopy(this, SummaryLabels(), lv1);
    new TResultsFit(this, lv1, {grp3}, {bvl1, bPrint, bSim, bClose});

    cView->setFocus();
}

TfResults::~TfResults() = default;

void TfResults::SetPictureWindow(TfPic* picture)
{
    picture_ = picture;
}

std::array<QLabel*, SummaryLineCount> TfResults::SummaryLabels() const
{
    std::array<QLabel*, SummaryLineCount> labels{};
    for (std::size_t line = 0; line < labels.size(); ++line)
        labels[line] = this->*SummaryLayout[line].label;
    return labels;
}

void TfResults::FormShow()
{
    // An error (a value too large to round) goes on to the showing of the window, which reports
    // it and opens the window with what was set up to there.
    Fill(DesignResult);
}

void TfResults::Fill(const TDesignResult& design)
{
    // The drawing is the same for every design: decoded once, at the first filling, which is the
    // warm-up or the first showing. It goes in before the texts, which a value too large to round
    // may cut short.
    if (iAntenna->pixmap().isNull())
        iAntenna->setPixmap(QPixmap::fromImage(DecodeJpeg(drawing_)));
    rows_->SetRows({});
    setWindowTitle(QString::fromUtf8("Результаты расчета"));

    // Every line is emptied first: when a value cannot be rounded, the lines from it on stay
    // empty rather than show an earlier design beside this one.
    const std::array<QLabel*, SummaryLineCount> labels = SummaryLabels();
    for (QLabel* label : labels)
        SetLine(label, QString());
    for (std::size_t line = 0; line < labels.size(); ++line)
        SetLine(labels[line], FromUtf8(BuildSummaryLine(design, static_cast<int>(line))));

    // All texts are made before the rows go in, so a row that cannot be written leaves the table
    // empty.
    const int count = std::clamp(design.ElementCount, 0, MaxElements);
    std::vector<TElementRows::TRow> rows(static_cast<std::size_t>(count));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const auto texts = BuildElementRow(design.Elements[row]);
        for (std::size_t column = 0; column < texts.size(); ++column)
            rows[row][column] = FromUtf8(texts[column]);
    }
    rows_->SetRows(std::move(rows));
    // A new table starts at its first row and column, wherever the previous one was left: the
    // emptied table's scroll range is only worked out later, so the old position would survive.
    lv1->verticalScrollBar()->setValue(0);
    lv1->horizontalScrollBar()->setValue(0);
}

QPrinter& TfResults::Printer()
{
    if (!dPRN)
        dPRN = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *dPRN;
}

void TfResults::bCloseClick()
{
    close();
}

void TfResults::bPrintClick()
{
    // Errors while printing are reported inside.
    PrintForm(this, Printer());
}

void TfResults::cViewClick()
{
    Guarded([this] {
        if (picture_)
            picture_->exec();
    });
}

void TfResults::bSimClick()
{
    Guarded([this] {
        if (!sim_)
            sim_ = new TfSim(this);
        sim_->SetDesign(DesignResult);
        sim_->exec();
    });
}

bool TfResults::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lv1 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        ShowSelection(event->type() == QEvent::FocusIn);
    if (TModalForm::eventFilter(watched, event))
        return true;
    // Home and End go to the first and the last element, as in a list view, instead of to the
    // row's first and last column.
    if (watched == lv1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's keys and Ctrl with them as well.
        const bool plain = (key->modifiers() & ~(Qt::KeypadModifier | Qt::ControlModifier)) == Qt::NoModifier;
        if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) && plain) {
            if (const int rows = rows_->rowCount(); rows > 0) {
                const QModelIndex item = rows_->index(key->key() == Qt::Key_Home ? 0 : rows - 1, 0);
                lv1->setCurrentIndex(item);
                lv1->scrollTo(item);
                lv1->horizontalScrollBar()->setValue(0);
            }
            return true;
        }
    }
    return false;
}

void TfResults::ShowSelection(bool shown)
{
    // The selected row stands out only while the table has the focus.
    QPalette palette = lv1->palette();
    const QPalette normal = grp3->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight,
                         shown ? normal.color(group, QPalette::Highlight) : normal.color(group, QPalette::Base));
        palette.setColor(group, QPalette::HighlightedText,
                         shown ? normal.color(group, QPalette::HighlightedText) : normal.color(group, QPalette::Text));
    }
    lv1->setPalette(palette);
}
