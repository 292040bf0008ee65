/*
 * Runs the start-up design's default sweep through nec2c twice, once with the usual segments and
 * once with a factor of 1.5, and compares gain and SWR frequency by frequency. Each model's
 * frequencies are split over two processes, all started while the passes are being constructed.
 * Results arrive by signal, so the test must wait until every pass has ended before it reads
 * errors or points.
 */
#include "platform/NecProgram.h"
#include "sim/NecModel.h"
#include "sim/NecRunner.h"
#include "sim/SimSettings.h"
#include "sim/Sweep.h"
#include "tests/support/DesignFixtures.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Frequencies of a sweep's first pass, without refinement, in one deck, run by one nec2c process
// through the runner's own process handling and reader.
class TPass {
public:
    TPass(const QString& folder, const QString& name, const TNecModel& model, const std::vector<double>& frequencies,
          double reference)
        : job_(NecProgram(), folder, name), reference_(reference)
    {
        // Connected before Start, so that no end of the job can be missed. The handler captures
        // this, so the object must stay at its address while the job runs.
        QObject::connect(&job_, &TNecJob::Ended, [this](const TNecOutput& output, const QString& error) {
            error_ = error.toStdString();
            for (const TNecFrequency& frequency : output.Frequencies)
                if (const std::optional<TSweepPoint> point = MakeSweepPoint(frequency, reference_))
                    points_.push_back(*point);
            ended_ = true;
        });
        job_.Start(WriteNecDeck(model, frequencies, {}));
    }
    bool Ended() const { return ended_; }
    const std::string& Error() const { return error_; }
    const std::vector<TSweepPoint>& Points() const { return points_; }

private:
    TNecJob job_;
    double reference_;
    bool ended_ = false;
    std::string error_;
    std::vector<TSweepPoint> points_;
};

// The sweep's first pass for each model, each cut in two halves of alternate frequencies: four
// processes of about equal length that keep two cores busy to the end. The points of model m at
// the i-th frequency come back as Points(m)[i].
class TPasses {
public:
    // The constructor returns with the jobs started, not finished; Points is complete only once
    // Ended is true.
    TPasses(const QString& folder, const std::vector<TNecModel>& models, const TSimSettings& settings)
    {
        const std::vector<double> frequencies =
            LogSpacedFrequencies(settings.LowFreq, settings.HighFreq, settings.FrequencyCount);
        for (std::size_t m = 0; m < models.size(); ++m)
            for (std::size_t half = 0; half < 2; ++half) {
                std::vector<double> some;
                // Of 51 frequencies, half 0 takes the 26 with even index and half 1 the 25 with
                // odd index.
                for (std::size_t i = half; i < frequencies.size(); i += 2)
                    some.push_back(frequencies[i]);
                // The names m0h0, m0h1, m1h0 and m1h1 keep the jobs in the shared folder apart.
                // Two passes are added per model, the even half first, and Points relies on that
                // order.
                passes_.push_back(std::make_unique<TPass>(folder, QStringLiteral("m%1h%2").arg(m).arg(half), models[m],
                                                          some, settings.ReferenceImpedance));
            }
    }
    bool Ended() const
    {
        return std::all_of(passes_.begin(), passes_.end(), [](const auto& pass) { return pass->Ended(); });
    }
    std::string Errors() const
    {
        std::string errors;
        for (const auto& pass : passes_)
            errors += pass->Error();
        return errors;
    }
    std::vector<TSweepPoint> Points(std::size_t model) const
    {
        std::vector<TSweepPoint> points;
        const std::vector<TSweepPoint>& even = passes_[2 * model]->Points();
        const std::vector<TSweepPoint>& odd = passes_[2 * model + 1]->Points();
        // Puts the halves back in order: i = 0 is even[0], 1 is odd[0], 2 is even[1], and with 26
        // and 25 points i = 50 is even[25]. If a half is short, the bounds check skips what it
        // lacks and fewer points than frequencies come back.
        for (std::size_t i = 0; i < even.size() + odd.size(); ++i) {
            const std::vector<TSweepPoint>& half = i % 2 ? odd : even;
            if (i / 2 < half.size())
                points.push_back(half[i / 2]);
        }
        return points;
    }

private:
    std::vector<std::unique_ptr<TPass>> passes_;
};

// The value that nine in ten of `values` do not exceed.
double NineInTen(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // For 51 values, 0.9 * 51 = 45.9 rounds up to 46, so index 45 is taken and at most five values
    // are larger. The list must not be empty, or the subtraction would wrap around.
    const auto at = static_cast<std::size_t>(std::ceil(0.9 * static_cast<double>(values.size()))) - 1;
    return values[at];
}

}  // namespace

// The segment rule has converged where modellers check it: with half as many segments again, the
// start-up design's default sweep moves little in forward gain and SWR.
TEST(SegmentConvergence, HalfAsManySegmentsAgainMoveGainAndSwrLittle)
{
    const TDesignResult design = CalculatedDesign(DefaultInput);
    const TSimSettings settings = DefaultSimSettings(design);
    ASSERT_EQ(settings.FrequencyCount, 51);
    const TNecModel model = BuildNecModel(design, settings);
    const TNecModel finer = BuildNecModel(design, settings, 1.5);
    // Were the two models nearly the same, their results would agree and the limits below would
    // show nothing. 60 segments need more than 80 in the finer model.
    ASSERT_GT(finer.SegmentCount, model.SegmentCount * 4 / 3);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const TPasses passes(folder.path(), {model, finer}, settings);
    // qWaitFor handles events between its checks of the condition, for at most 120000 ms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return passes.Ended(); }, 120000));
    ASSERT_EQ(passes.Errors(), "");
    const std::vector<TSweepPoint> coarse = passes.Points(0);
    const std::vector<TSweepPoint> fine = passes.Points(1);
    ASSERT_EQ(coarse.size(), 51U);
    ASSERT_EQ(fine.size(), 51U);

    std::vector<double> gainMoves;
    std::vector<double> swrMoves;
    for (std::size_t i = 0; i < coarse.size(); ++i) {
        const TSweepPoint& a = coarse[i];
        const TSweepPoint& b = fine[i];
        // Exact equality is meant: both models were given the same list of frequencies, and a
        // mismatch would mean that different points are being compared.
        ASSERT_EQ(a.Frequency, b.Frequency);
        SCOPED_TRACE(a.Frequency);
        const double gainMove = std::fabs(b.ForwardGain - a.ForwardGain);
        // The SWR move is relative, the gain move a plain difference: from 1.50 to 1.53 is 0.02.
        const double swrMove = std::fabs(b.Swr - a.Swr) / a.Swr;
        EXPECT_LT(gainMove, 0.3);
        EXPECT_LT(swrMove, 0.10);
        gainMoves.push_back(gainMove);
        swrMoves.push_back(swrMove);
    }
    // Up to five of the 51 frequencies may reach this tighter limit, as long as they stay below
    // the 0.3 set for each point.
    EXPECT_LT(NineInTen(gainMoves), 0.1);
    EXPECT_LT(NineInTen(swrMoves), 0.03);
    RecordProperty("segments", model.SegmentCount);
    RecordProperty("finer_segments", finer.SegmentCount);
    RecordProperty("largest_gain_move_db", std::to_string(*std::max_element(gainMoves.begin(), gainMoves.end())));
    RecordProperty("largest_swr_move", std::to_string(*std::max_element(swrMoves.begin(), swrMoves.end())));
    RecordProperty("nine_in_ten_gain_move_db", std::to_string(NineInTen(gainMoves)));
    RecordProperty("nine_in_ten_swr_move", std::to_string(NineInTen(swrMoves)));
}
