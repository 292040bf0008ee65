// The sweep's table as points come in: a growth of the list goes in between the rows shown, and
// a view over it keeps its scroll position and its current row; any other list replaces them. And
// the simulation window's table as the user reads and copies it.

#include "engine/DesignCalculation.h"
#include "sim/SweepText.h"
#include "tests/sim/EngineOverride.h"
#include "tests/support/DesignFixtures.h"
#include "tests/ui/ShowModally.h"
#include "tests/ui/SweepFixtures.h"
#include "ui/SweepPlot.h"
#include "ui/SweepTable.h"
#include "ui/uMirdex_Sim.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace {

// 61 points over 140-1300 MHz; the table shows some twelve rows at once.
const std::vector<TSweepPoint>& Sweep()
{
    static const std::vector<TSweepPoint> points = MadeUpSweep(140, 1300, 61);
    return points;
}

std::vector<TSweepPoint> Take(const std::vector<std::size_t>& indices)
{
    std::vector<TSweepPoint> points;
    for (const std::size_t i : indices)
        points.push_back(Sweep()[i]);
    return points;
}

std::vector<std::size_t> Range(std::size_t from, std::size_t to, std::size_t step = 1)
{
    std::vector<std::size_t> indices;
    for (std::size_t i = from; i < to; i += step)
        indices.push_back(i);
    return indices;
}

void ExpectRowsOf(const TSweepRows& rows, const std::vector<TSweepPoint>& points)
{
    ASSERT_EQ(rows.rowCount(), static_cast<int>(points.size()));
    for (int row = 0; row < rows.rowCount(); ++row)
        for (int column = 0; column < SweepColumnCount; ++column)
            ASSERT_EQ(rows.index(row, column).data().toString().toStdString(),
                      SweepRow(points[static_cast<std::size_t>(row)])[static_cast<std::size_t>(column)])
                << "row " << row << ", column " << column;
}

// A table of the first list on screen, scrolled down to its middle with its current row there.
class SweepTable : public testing::Test {
protected:
    void Show(const std::vector<TSweepPoint>& points)
    {
        rows_.SetPoints(points);
        view_.setModel(&rows_);
        view_.setSelectionBehavior(QAbstractItemView::SelectRows);
        view_.resize(420, 260);
        view_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
        ASSERT_GT(view_.verticalScrollBar()->maximum(), 0) << "the rows need a scroll bar";
        const int current = rows_.rowCount() / 2;
        view_.setCurrentIndex(rows_.index(current, 0));
        view_.verticalScrollBar()->setValue(view_.verticalScrollBar()->maximum() / 3);
        QApplication::processEvents();
        currentFrequency_ = points[static_cast<std::size_t>(current)].Frequency;
    }

    TSweepRows rows_;
    QTableView view_;
    double currentFrequency_ = 0;
};

TEST_F(SweepTable, PointsThatComeInGoBetweenTheRowsAndNothingScrolls)
{
    struct Case {
        const char* name;
        std::vector<std::size_t> shown, then;
    };
    const Case cases[] = {
        {"after the last", Range(0, 40), Range(0, 61)},
        {"before the first", Range(21, 61), Range(0, 61)},
        {"between every two", Range(0, 61, 2), Range(0, 61)},
        {"one among them", Range(0, 61, 3),
         [] {
             std::vector<std::size_t> indices = Range(0, 61, 3);
             indices.insert(indices.begin() + 5, 16);
             return indices;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(Take(c.shown));
        const int scrolled = view_.verticalScrollBar()->value();
        QSignalSpy resets(&rows_, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&rows_, &QAbstractItemModel::rowsInserted);
        const std::vector<TSweepPoint> then = Take(c.then);
        rows_.SetPoints(then);
        QApplication::processEvents();

        ExpectRowsOf(rows_, then);
        EXPECT_EQ(resets.count(), 0);
        EXPECT_GE(inserted.count(), 1);
        EXPECT_EQ(view_.verticalScrollBar()->value(), scrolled);
        ASSERT_TRUE(view_.currentIndex().isValid());
        EXPECT_EQ(then[static_cast<std::size_t>(view_.currentIndex().row())].Frequency, currentFrequency_)
            << "the current row stays with its frequency";
        EXPECT_EQ(view_.selectionModel()->selectedRows().size(), 1);

        // The same list again changes nothing.
        inserted.clear();
        rows_.SetPoints(then);
        EXPECT_EQ(inserted.count() + resets.count(), 0);
    }
}

TEST_F(SweepTable, AnyOtherListReplacesTheRows)
{
    std::vector<TSweepPoint> changed = Sweep();
    changed[30].Swr = 3.5;
    struct Case {
        const char* name;
        std::vector<TSweepPoint> then;
    };
    const Case cases[] = {
        {"a new run", {}},
        {"a row gone", Take([] {
             std::vector<std::size_t> indices = Range(0, 61);
             indices.erase(indices.begin() + 30);
             return indices;
         }())},
        {"a value that differs", changed},
        {"another band", MadeUpSweep(400, 500, 61)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(Sweep());
        QSignalSpy resets(&rows_, &QAbstractItemModel::modelReset);
        rows_.SetPoints(c.then);
        EXPECT_EQ(resets.count(), 1);
        ExpectRowsOf(rows_, c.then);
    }
}

// The window's table during a run, scrolled by the user: neither the row the user picked there,
// which stays with its frequency, nor the window's own pick, which follows the middle of the band,
// moves the table while the run's points come in.
TEST(SimWindowTable, KeepsWhereTheUserScrolledItWhilePointsComeIn)
{
    const TEngineOverride engine(QCoreApplication::applicationFilePath());
    TfSim sim;
    sim.SetDesign(CalculatedDesign(DefaultInput));
    struct Case {
        const char* name;
        std::vector<std::size_t> first;  // the points shown first; the rest come in one at a time
        int userRow;                     // -1: the user picks none
        int rowAtTheEnd;
    };
    const Case cases[] = {
        {"a row the user picked, points between", Range(0, 61, 2), 3, 6},
        {"the window's own pick, points after", Range(0, 31), -1, 30},
    };
    // Each showing starts with nothing picked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowModally(sim, [&] {
            sim.ShowPoints(Take(c.first), 61);
            sim.tabs->setCurrentIndex(1);
            QApplication::processEvents();
            QScrollBar& bar = *sim.tSweep->verticalScrollBar();
            ASSERT_GT(bar.maximum(), 0) << "the rows need a scroll bar";
            sim.tSweep->setFocus();
            if (c.userRow >= 0) {
                sim.tSweep->setCurrentIndex(sim.tSweep->model()->index(c.userRow, 0));
                bar.setValue(bar.maximum());
            } else {
                bar.setValue(0);
            }
            QApplication::processEvents();
            const int scrolled = bar.value();

            std::vector<std::size_t> indices = c.first;
            for (const std::size_t more : Range(0, 61)) {
                if (std::binary_search(indices.begin(), indices.end(), more))
                    continue;
                indices.insert(std::upper_bound(indices.begin(), indices.end(), more), more);
                sim.ShowPoints(Take(indices), 61);
                QApplication::processEvents();
                ASSERT_EQ(bar.value(), scrolled) << "with point " << more;
            }
            EXPECT_EQ(sim.tSweep->currentIndex().row(), c.rowAtTheEnd);
            EXPECT_EQ(sim.pSwr->Marker(), c.rowAtTheEnd);
        });
    }
}

// The copy keys take the table as it reads, an infinite SWR as an empty cell, with no line
// before the captions.
TEST(SimWindowTable, CopyKeysTakeTheTableAsItReads)
{
    const TEngineOverride engine(QCoreApplication::applicationFilePath());
    TfSim sim;
    sim.SetDesign(CalculatedDesign(DefaultInput));
    TSweepPoint shorted = MadeUpPoint(140, 1.25, 5.704, 18);
    shorted.Impedance = {0, 0};
    shorted.Swr = std::numeric_limits<double>::infinity();
    ShowModally(sim, [&] {
        sim.ShowPoints({shorted, MadeUpPoint(205.0626, 11.5, 6.1, 4.004)}, 2);
        sim.tabs->setCurrentIndex(1);
        sim.tSweep->setFocus();
        QGuiApplication::clipboard()->clear();
        PressKey(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
                  "Частота, МГц\tR, Ом\tX, Ом\tКСВ\tУсиление, dBi\tВперед/назад, дБ\n"
                  "140.000\t0.00\t0.00\t\t5.70\t18.00\n"
                  "205.063\t575.00\t10.00\t11.50\t6.10\t4.00");
    });
}

}  // namespace
