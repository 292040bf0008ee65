#include "platform/Utf8.h"
#include "tests/support/ModalBoxes.h"
#include "platform/ResidentMemory.h"
#include "tests/support/DesignFixtures.h"

#include "engine/DesignCalculation.h"
#include "engine/DesignRecord.h"
#include "text/ResultsText.h"
#include "ui/Startup.h"
#include "ui/uMirdex_Main.h"
#include "ui/uMirdex_Results.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmapCache>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <tuple>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using SixTexts = std::array<std::string_view, 6>;

// One input of the cycle and the windows it must open, by class, in order.
struct CycleInput {
    SixTexts texts;
    std::vector<std::string_view> opens;
};

const CycleInput Cycle[] = {
    {{"100", "110", "50", "25", "0.8", "0.06"}, {"QMessageBox", "TfResults"}},   // 4, boom halves intersect
    {{"140.000", "1300.000", "50", "25", "0.8", ""}, {"TfResults"}},             // 15
    {{"1", "19000", "50", "25", "0.95", ""}, {"QMessageBox", "TfResults"}},      // 200, after the range warning
    {{"140,5", "1300", "50", "25", "0.8", ""}, {"QMessageBox"}},
    {{"140", "", "50", "25", "0.8", ""}, {"QMessageBox"}},
    {{"140", "1300", "50 Ом", "25", "0.8", ""}, {"QMessageBox"}},
    {{"140", "1300", "50", "\t25", "0.8", ""}, {"QMessageBox"}},
    {{"140", "1300", "50", "25", "1e400", ""}, {"QMessageBox"}},
    {{"140", "1300", "50", "25", "0.8", " "}, {"QMessageBox"}},
    {{"1300", "140", "50", "25", "0.8", ""}, {"QMessageBox"}},
    {{"-5", "10", "50", "25", "0.8", ""}, {"QMessageBox"}},
    {{"140", "1300", "-50", "0", "0.8", ""}, {"QMessageBox"}},
    {{"140", "1300", "-50", "25", "0.8", ""}, {"QMessageBox"}},
    {{"140", "1300", "50", "25", "1", ""}, {"QMessageBox"}},
    {{"140", "1300", "50", "25", "0.8", "0.22"}, {"QMessageBox"}},
    {{"140", "1300", "1500", "25", "0.8", ""}, {"QMessageBox"}},                 // overflow
    {{"1e-15", "2e-15", "50", "25", "0.8", ""}, {"QMessageBox", "QMessageBox"}}, // range, invalid op
    {{"140", "1300", "50", "25", "0.99", ""}, {"QMessageBox"}},                  // too many elements
    {{"140", "1300", "400", "25", "0.8", ""}, {"QMessageBox", "TfResults"}},     // cannot be shown
    {{"140", "400", "50", "25", "0.8", ""}, {"TfResults"}},                      // 10: the last one
};

constexpr int Cycles = 1000;

// The process's resident memory in KiB; -1 when it cannot be read.
std::int64_t ResidentKilobytes()
{
    const std::int64_t bytes = CurrentResidentBytes();
    return bytes < 0 ? -1 : bytes / 1024;
}

TEST(Soak, AThousandPressesThroughTheRealWindowsLeaveExactlyTheLastDesign)
{
    // The style keeps drawn pieces of controls in Qt's pixmap cache, which fills slowly up to its
    // 10 MB limit over the first thousand presses; a small limit keeps the measure about leaks.
    QPixmapCache::setCacheLimit(512);
    const TProgramWindows windows = CreateProgramWindows();
    const std::unique_ptr<TfMirdex> main(windows.Main);
    main->show();
    const std::array<QLineEdit*, 6> edits = {main->l_LOW, main->l_HIGH, main->l_Ohm,
                                             main->l_Diam, main->l_Tau, main->l_Sigma};

    [[maybe_unused]] std::int64_t afterWarmUp = 0;  // read only where memory is measured
    std::array<QString, SummaryLineCount> lastLines;
    int lastRows = -1;
    const std::size_t inputs = std::size(Cycle);
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        const CycleInput& input = Cycle[static_cast<std::size_t>(cycle) % inputs];
        for (std::size_t k = 0; k < edits.size(); ++k)
            edits[k]->setText(FromUtf8(input.texts[k]));
        // Every box is closed with Enter, the results window read and closed with Esc.
        std::vector<ModalResponse> responses;
        for (std::string_view opens : input.opens)
            responses.push_back(opens == "TfResults" ? InspectThen(
                                                           [&](QWidget& w) {
                                                               auto& results = static_cast<TfResults&>(w);
                                                               const auto labels = results.SummaryLabels();
                                                               for (std::size_t k = 0; k < labels.size(); ++k)
                                                                   lastLines[k] = labels[k]->text();
                                                               lastRows = results.lv1->model()->rowCount();
                                                           },
                                                           PressEscape())
                                                     : PressEnter());
        const auto seen = AnswerModals([&] { main->bStart->click(); }, responses);

        ASSERT_EQ(seen.size(), input.opens.size()) << "cycle " << cycle;
        for (std::size_t k = 0; k < seen.size(); ++k)
            ASSERT_EQ(seen[k].className.toStdString(), input.opens[k]) << "cycle " << cycle << " window " << k;
        for (std::size_t k = 0; k < edits.size(); ++k)
            ASSERT_EQ(edits[k]->text().toStdString(), input.texts[k]) << "cycle " << cycle;
        if (cycle == 99)
            afterWarmUp = ResidentKilobytes();
    }

    // The cycle ends on the 10-element design: the records and the window hold exactly it.
    const CycleInput& last = Cycle[static_cast<std::size_t>(Cycles - 1) % inputs];
    static_assert(std::size(Cycle) == 20, "the thousandth press must be the cycle's last input");
    EXPECT_EQ(last.texts[1], "400");
    TDesignInput input{140, 400, 50, 25, 0.8, 0, true};
    TDesignResult expected{};
    CalculateDesign(input, expected);
    EXPECT_EQ(DesignResult.ElementCount, 10);
    EXPECT_EQ(DesignInput.LowFreq, 140);
    EXPECT_EQ(DesignInput.HighFreq, 400);
    EXPECT_TRUE(DesignInput.SigmaAuto);
    const auto summary = [](const TDesignResult& r) {
        return std::tuple(r.LowFreq, r.HighFreq, r.Tau, r.Sigma, r.FeederImpedance, r.BoomDiameter, r.BoomSpacing,
                          r.Gain, r.ElementCount, r.TotalElementLength, r.BoomLength);
    };
    EXPECT_EQ(summary(DesignResult), summary(expected));
    for (std::size_t k = 0; k < 10; ++k) {
        const TElementRow& a = DesignResult.Elements[k];
        const TElementRow& b = expected.Elements[k];
        EXPECT_EQ(std::tie(a.Number, a.Length, a.HalfLength, a.SpacingToPrevious, a.DistanceFromBoomEnd),
                  std::tie(b.Number, b.Length, b.HalfLength, b.SpacingToPrevious, b.DistanceFromBoomEnd))
            << "row " << k + 1;
    }
    const auto lines = BuildSummaryTexts(expected);
    for (std::size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(lastLines[k].toStdString(), lines[k]);
    EXPECT_EQ(lastRows, 10);
    const QAbstractItemModel& table = *windows.Results->lv1->model();
    EXPECT_EQ(table.rowCount(), 10);
    EXPECT_EQ(table.index(9, 1).data().toString().toStdString(), BuildElementRow(expected.Elements[9])[1]);

#if !defined(__SANITIZE_ADDRESS__)
    // Memory settles after the first hundred presses; the sanitizers keep freed memory aside, so
    // the figure means nothing under them.
    ASSERT_GT(afterWarmUp, 0) << "resident memory cannot be read";
    const std::int64_t growth = ResidentKilobytes() - afterWarmUp;
    EXPECT_LT(growth, 4 * 1024) << "resident memory grew by " << growth << " KiB after the first 100 cycles";
#endif
}

}  // namespace
