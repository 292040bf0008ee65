#include "sim/NecModel.h"
#include "sim/NecRunner.h"
#include "sim/SimSettings.h"
#include "sim/SweepText.h"
#include "tests/sim/ChildProcesses.h"
#include "tests/sim/EngineOverride.h"
#include "tests/sim/RunnerChecks.h"
#include "tests/support/DesignFixtures.h"
#include "tests/ui/ShowModally.h"
#include "tests/ui/SweepFixtures.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/PatternPlot.h"
#include "ui/SweepPlot.h"
#include "ui/uMirdex_Sim.h"
#include "platform/NecProgram.h"
#include "platform/SystemMemory.h"
#include "sim/SweepCost.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A program that is there but is never run: the window offers a run, and the tests that use it
// never start one.
QString StandInEngine()
{
    return QCoreApplication::applicationFilePath();
}

QString Clipboard()
{
    return QGuiApplication::clipboard()->text();
}

class SimWindow : public testing::Test {
protected:
    void SetUp() override { sim_.SetDesign(design_); }

    QLabel* CaptionOf(const QWidget* edit) const
    {
        for (QLabel* label : sim_.findChildren<QLabel*>())
            if (label->buddy() == edit)
                return label;
        return nullptr;
    }

    TMainWindowStandIn main_;
    TDesignResult design_ = CalculatedDesign(DefaultInput);
    TfSim sim_;
};

TEST_F(SimWindow, OpensResizableWithTheDesignsOwnSettings)
{
    const TEngineOverride engine(StandInEngine());
    ShowModally(sim_, [&] {
        EXPECT_EQ(sim_.windowTitle(), U("Моделирование антенны"));
        EXPECT_EQ(sim_.size(), QSize(840, 420));
        EXPECT_NE(sim_.minimumSize(), sim_.maximumSize()) << "resizable";
        EXPECT_TRUE(sim_.windowFlags() & Qt::WindowMaximizeButtonHint);
        // The layout fits in the window's size, which fits a 1280 x 688 area at 150 %.
        EXPECT_LE(sim_.minimumSizeHint().width(), 840);
        EXPECT_LE(sim_.minimumSizeHint().height(), 420);
        EXPECT_EQ(sim_.font().family(), QStringLiteral("Tahoma"));
        EXPECT_EQ(sim_.eDiameter->text(), QStringLiteral("6")) << "a quarter of the 25 mm boom";
        EXPECT_FALSE(sim_.cTaper->isChecked());
        EXPECT_EQ(sim_.eLow->text(), QStringLiteral("140"));
        EXPECT_EQ(sim_.eHigh->text(), QStringLiteral("1300"));
        EXPECT_EQ(sim_.eCount->text(), QStringLiteral("51"));
        EXPECT_EQ(sim_.eReference->text(), QStringLiteral("50"));
        EXPECT_TRUE(sim_.bRun->isEnabled());
        EXPECT_FALSE(sim_.bStop->isEnabled()) << "nothing runs";
        EXPECT_TRUE(sim_.lEngine->isHidden());

        // Larger, the plots take the room.
        const QSize plot = sim_.pSwr->size();
        sim_.resize(1200, 700);
        QApplication::processEvents();
        EXPECT_GT(sim_.pSwr->width(), plot.width());
        EXPECT_GT(sim_.pSwr->height(), plot.height());

        // What the user typed is gone at the next showing.
        sim_.eDiameter->setText(QStringLiteral("3"));
        sim_.eCount->setText(QStringLiteral("5"));
        sim_.cTaper->setChecked(true);
    });
    ShowModally(sim_, [&] {
        EXPECT_EQ(sim_.eDiameter->text(), QStringLiteral("6"));
        EXPECT_EQ(sim_.eCount->text(), QStringLiteral("51"));
        EXPECT_FALSE(sim_.cTaper->isChecked());
    });
}

TEST_F(SimWindow, EveryControlHasACaptionWithItsOwnAcceleratorAndAName)
{
    const TEngineOverride engine(StandInEngine());
    struct Caption {
        const QWidget* control;
        const char* text;
    };
    const Caption captions[] = {
        {CaptionOf(sim_.eDiameter), "&Диаметр элементов, мм"},
        {sim_.cTaper, "С&ужение по Tau"},
        {CaptionOf(sim_.eLow), "&Нижняя частота, МГц"},
        {CaptionOf(sim_.eHigh), "&Верхняя частота, МГц"},
        {CaptionOf(sim_.eCount), "&Число частот"},
        {CaptionOf(sim_.eReference), "Сопротивление для &КСВ, Ом"},
        {sim_.bRun, "&Моделировать"},
        {sim_.bStop, "С&топ"},
        {sim_.bSave, "&Сохранить модель..."},
        {sim_.bClose, "&Закрыть"},
    };
    QStringList texts;
    for (const Caption& caption : captions) {
        ASSERT_NE(caption.control, nullptr) << caption.text;
        if (const auto* label = qobject_cast<const QLabel*>(caption.control))
            texts << label->text();
        else
            texts << static_cast<const QAbstractButton*>(caption.control)->text();
        EXPECT_EQ(texts.back(), U(caption.text));
    }
    texts << sim_.tabs->tabText(0) << sim_.tabs->tabText(1);
    EXPECT_EQ(sim_.tabs->tabText(0), U("&Графики"));
    EXPECT_EQ(sim_.tabs->tabText(1), U("Т&аблица"));
    std::set<QChar> letters;
    for (const QString& text : texts) {
        const qsizetype at = text.indexOf('&');
        ASSERT_GE(at, 0) << text.toStdString();
        EXPECT_TRUE(letters.insert(text[at + 1].toLower()).second) << "a second " << text.toStdString();
    }

    // What a screen reader says for each control that takes the focus: its caption.
    for (QWidget* control : std::initializer_list<QWidget*>{
             sim_.eDiameter, sim_.cTaper, sim_.eLow, sim_.eHigh, sim_.eCount, sim_.eReference, sim_.bRun, sim_.bStop,
             sim_.bSave, sim_.bClose, sim_.pSwr, sim_.pGain, sim_.pFrontToBack, sim_.pPattern, sim_.tSweep}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << control->objectName().toStdString();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(sim_.eLow)->text(QAccessible::Name), U("Нижняя частота, МГц"));

    // Alt with a caption's letter goes to its box; a button's letter alone presses it while a
    // button has the focus, as in the other windows.
    struct Press {
        const char* name;
        QChar letter;
        Qt::KeyboardModifiers modifiers;
        std::function<bool()> done;
    };
    const Press presses[] = {
        {"Alt+Н", QChar(0x043D), Qt::AltModifier, [&] { return QApplication::focusWidget() == sim_.eLow; }},
        {"Alt+К", QChar(0x043A), Qt::AltModifier, [&] { return QApplication::focusWidget() == sim_.eReference; }},
        {"Alt+У", QChar(0x0443), Qt::AltModifier, [&] { return sim_.cTaper->isChecked(); }},
        {"Alt+А", QChar(0x0430), Qt::AltModifier, [&] { return sim_.tabs->currentIndex() == 1; }},
        {"Alt+З", QChar(0x0437), Qt::AltModifier, [&] { return !sim_.isVisible(); }},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.name);
        ShowModally(sim_, [&] {
            PressLetter(press.letter, press.modifiers);
            EXPECT_TRUE(press.done());
        });
    }
    const TShown closed = ShowModally(sim_, [&] {
        sim_.bSave->setFocus();
        PressLetter(QChar(0x0437));  // з alone on «Сохранить модель...»
    });
    EXPECT_TRUE(closed.closedBySteps);
}

TEST_F(SimWindow, TabReachesEveryControlInTheOrderOfTheWindow)
{
    const TEngineOverride engine(StandInEngine());
    ShowModally(sim_, [&] {
        sim_.eDiameter->setFocus();
        const std::vector<QWidget*> order{sim_.cTaper, sim_.eLow,  sim_.eHigh,         sim_.eCount, sim_.eReference,
                                          sim_.bRun,   sim_.tabs->tabBar(), sim_.pSwr, sim_.pGain,  sim_.pFrontToBack,
                                          sim_.bSave,  sim_.bClose, sim_.eDiameter};
        for (QWidget* next : order) {
            PressKey(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
        }
        // The table's page: the table in place of the plots.
        sim_.tabs->setCurrentIndex(1);
        sim_.tabs->tabBar()->setFocus();
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), sim_.tSweep);
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), sim_.bSave);
    });
}

// Each bad input: the warning box with one message, the focus on the box at fault, and no run.
// A number that the checks refuse gets the checks' own sentence for the settings typed.
TEST_F(SimWindow, BadInputGetsOneMessageAndTheFocusAndNoRun)
{
    const TEngineOverride engine(StandInEngine());
    using TChange = std::function<void(TSimSettings&)>;
    struct Case {
        const char* name;
        QLineEdit* TfSim::*box;
        const char* text;
        QString message;  // empty: the check's message for the default settings changed by `change`
        TChange change;
    };
    const Case cases[] = {
        {"diameter not a number", &TfSim::eDiameter, "abc",
         U("Некорректный ввод значения диаметра элементов (abc)\nПроверьте правильность ввода (разделитель точка)."), {}},
        {"a comma for the point", &TfSim::eLow, "140,5",
         U("Некорректный ввод значения нижней частоты (140,5)\nПроверьте правильность ввода (разделитель точка)."), {}},
        {"empty upper frequency", &TfSim::eHigh, "",
         U("Некорректный ввод значения верхней частоты ()\nПроверьте правильность ввода (разделитель точка)."), {}},
        {"count not a whole number", &TfSim::eCount, "2.5", U("Число частот (2.5) должно быть целым."), {}},
        {"impedance not a number", &TfSim::eReference, "50 Ом",
         U("Некорректный ввод значения сопротивления для КСВ (50 Ом)\nПроверьте правильность ввода (разделитель точка)."),
         {}},
        {"zero diameter", &TfSim::eDiameter, "0", {}, [](TSimSettings& s) { s.ElementDiameter = 0; }},
        {"elements as thick as their spacing", &TfSim::eDiameter, "200", {},
         [](TSimSettings& s) { s.ElementDiameter = 200; }},
        {"lower frequency below zero", &TfSim::eLow, "-140", {}, [](TSimSettings& s) { s.LowFreq = -140; }},
        {"upper below lower", &TfSim::eHigh, "100", {}, [](TSimSettings& s) { s.HighFreq = 100; }},
        {"a band too high for the model", &TfSim::eHigh, "100000", {}, [](TSimSettings& s) { s.HighFreq = 100000; }},
        {"one frequency", &TfSim::eCount, "1", {}, [](TSimSettings& s) { s.FrequencyCount = 1; }},
        {"zero ohm", &TfSim::eReference, "0", {}, [](TSimSettings& s) { s.ReferenceImpedance = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString expected = c.message;
        if (c.change) {
            TSimSettings settings = DefaultSimSettings(design_);
            c.change(settings);
            const std::optional<TSimProblem> problem = CheckSimSettings(design_, settings);
            ASSERT_TRUE(problem.has_value());
            expected = QString::fromStdString(problem->Message);
        }
        for (QPushButton* TfSim::*button : {&TfSim::bRun, &TfSim::bSave}) {
            const TShown shown = ShowModally(sim_, [&] {
                (sim_.*c.box)->setText(U(c.text));
                sim_.bClose->setFocus();
                (sim_.*button)->click();
                // The box at fault has the window's focus, which it takes when the window is
                // active again.
                EXPECT_EQ(sim_.focusWidget(), sim_.*c.box);
                EXPECT_TRUE((sim_.*c.box)->hasSelectedText() || (sim_.*c.box)->text().isEmpty());
                EXPECT_FALSE(sim_.Running());
                EXPECT_EQ(sim_.Runner(), nullptr) << "no run was started";
            });
            const std::vector<SeenModal>& seen = shown.others;
            ASSERT_EQ(seen.size(), 1u) << "one message, and no file dialog";
            EXPECT_EQ(seen[0].className, QStringLiteral("QMessageBox"));
            EXPECT_EQ(seen[0].icon, QMessageBox::Warning);
            EXPECT_EQ(seen[0].caption, U("Ошибка расчета"));
            EXPECT_EQ(seen[0].text, expected);
        }
    }
}

TEST_F(SimWindow, ModelLineGivesSegmentsTimeAndTheBoomBothWays)
{
    const TEngineOverride engine(StandInEngine());
    ShowModally(sim_, [&] {
        const TSimSettings settings = DefaultSimSettings(design_);
        const TNecModel model = BuildNecModel(design_, settings);
        const QStringList lines = sim_.lModel->text().split('\n');
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[0].startsWith(U("Сегментов: ") + QString::number(model.SegmentCount) + U(", время расчета ")))
            << lines[0].toStdString();
        EXPECT_EQ(lines[1], U("Бум как линия: ") + QString::fromStdString(FixedNumber(model.BoomImpedance, 1))
                                + U(" Ом (по формуле расчета ") + QString::fromStdString(FixedNumber(model.BoomImpedanceApprox, 1))
                                + U(" Ом)"));
        EXPECT_TRUE(lines[1].contains(U(" (по формуле расчета 120.9 Ом)"))) << "the procedure's figure at start-up";

        // Half the band: fewer segments, as soon as the box holds the new number.
        sim_.eHigh->setText(QStringLiteral("650"));
        TSimSettings lower = settings;
        lower.HighFreq = 650;
        const int fewer = BuildNecModel(design_, lower).SegmentCount;
        ASSERT_LT(fewer, model.SegmentCount);
        EXPECT_TRUE(sim_.lModel->text().startsWith(U("Сегментов: ") + QString::number(fewer) + ','));
        // A box that holds no number: the line says so instead of a count, the boom stays.
        sim_.eHigh->setText(QStringLiteral("abc"));
        EXPECT_FALSE(sim_.lModel->text().contains(U("Сегментов")));
        EXPECT_TRUE(sim_.lModel->text().contains(U("Бум как линия")));
    });
}

TEST_F(SimWindow, WithoutTheEngineItSaysWhichPackageAndOffersNoRun)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const TEngineOverride engine(folder.filePath(QStringLiteral("nec2c")));
    const TShown shown = ShowModally(sim_, [&] {
        EXPECT_TRUE(sim_.lEngine->isVisible());
#ifdef _WIN32
        EXPECT_EQ(sim_.lEngine->text(), U("Для моделирования нужна программа nec2c.exe, но рядом с программой она не найдена."));
#else
        EXPECT_EQ(sim_.lEngine->text(), U("Для моделирования нужна программа nec2c: установите пакет nec2c."));
#endif
        EXPECT_FALSE(sim_.bRun->isEnabled());
        EXPECT_FALSE(sim_.bStop->isEnabled());
        EXPECT_TRUE(sim_.bSave->isEnabled()) << "a deck needs no engine";
        sim_.eDiameter->setFocus();
        PressKey(Qt::Key_Return);
        PressLetter(QChar(0x043C), Qt::AltModifier);  // Alt+М
        EXPECT_EQ(sim_.Runner(), nullptr);
        EXPECT_TRUE(sim_.SaveDeck(folder.filePath(QStringLiteral("model.nec"))));
    });
    EXPECT_TRUE(shown.others.empty()) << "no message: the window has said it";
}

// The 200-element design up to 440 MHz needs some 56,000 segments: a matrix of some 50 GB, more
// than one process may hold in half of any usual machine's memory. It gets a message that names
// the count, the focus goes to the top of the band, and nothing runs.
TEST_F(SimWindow, AModelTooLargeForTheMemoryIsRefusedNamingItsSegments)
{
    const TEngineOverride engine(StandInEngine());
    const TDesignResult longTable = CalculatedDesign(LongTableInput);
    sim_.SetDesign(longTable);
    const TNecModel model = BuildNecModel(longTable, DefaultSimSettings(longTable));
    if (SweepProcesses(ModelMatrixBytes(model), PhysicalMemoryBytes(), QThread::idealThreadCount()) > 0)
        GTEST_SKIP() << "this machine could hold " << model.SegmentCount << " segments";
    const TShown shown = ShowModally(sim_, [&] {
        EXPECT_TRUE(sim_.lModel->text().startsWith(U("Сегментов: ") + QString::number(model.SegmentCount)
                                                   + U(", модель не поместится в памяти")));
        sim_.bRun->click();
        EXPECT_EQ(sim_.Runner(), nullptr);
        EXPECT_EQ(sim_.focusWidget(), sim_.eHigh);
    });
    ASSERT_EQ(shown.others.size(), 1u);
    EXPECT_EQ(shown.others[0].icon, QMessageBox::Warning);
    EXPECT_EQ(shown.others[0].text, U("Модель из ") + QString::number(model.SegmentCount)
                                        + U(" сегментов не поместится в памяти компьютера: уменьшите верхнюю частоту."));
}

// Points picked by a click on any plot, the arrow keys in any plot or a row of the table: every
// plot's marker, the table's current row and the point's line follow.
TEST_F(SimWindow, APickedFrequencyShowsInEveryPlotTheTableAndTheLine)
{
    const TEngineOverride engine(StandInEngine());
    const std::vector<TSweepPoint> points = MadeUpSweep(140, 1300, 11);
    ShowModally(sim_, [&] {
        sim_.ShowPoints(points, 11);
        EXPECT_EQ(sim_.pbSweep->value(), 11);
        EXPECT_EQ(sim_.pbSweep->maximum(), 11);
        EXPECT_EQ(sim_.tSweep->model()->rowCount(), 11);
        EXPECT_EQ(sim_.lSummary->text(), QString::fromStdString(SweepSummaryLine(points)));
        const auto pickedEverywhere = [&](const std::vector<TSweepPoint>& shown, int index) {
            SCOPED_TRACE(index);
            for (const TSweepPlot* plot : {sim_.pSwr, sim_.pGain, sim_.pFrontToBack})
                EXPECT_EQ(plot->Marker(), index) << plot->objectName().toStdString();
            EXPECT_EQ(sim_.tSweep->currentIndex().row(), index);
            EXPECT_EQ(sim_.lPoint->text(), QString::fromStdString(SweepPointLine(shown[static_cast<std::size_t>(index)])));
        };
        // Before the user picks: the middle of the band on the log axis.
        pickedEverywhere(points, 5);

        // A click on the SWR plot at the eighth point's frequency, a little off it.
        const QRect frame = sim_.pSwr->PlotArea();
        const double x = frame.left() + (frame.width() - 1) * std::log(points[7].Frequency / 140) / std::log(1300 / 140.0);
        QTest::mouseClick(sim_.pSwr, Qt::LeftButton, {}, QPoint(static_cast<int>(x) + 2, frame.center().y()));
        pickedEverywhere(points, 7);
        EXPECT_EQ(QApplication::focusWidget(), sim_.pSwr) << "a click gives the plot the focus for the keys";
        sim_.pGain->setFocus();
        PressKey(Qt::Key_Right);
        pickedEverywhere(points, 8);
        PressKey(Qt::Key_End);
        pickedEverywhere(points, 10);
        sim_.tabs->setCurrentIndex(1);
        sim_.tSweep->setFocus();
        PressKey(Qt::Key_Up);
        pickedEverywhere(points, 9);

        // As points come in between, the frequency picked stays picked.
        std::vector<TSweepPoint> more = points;
        more.insert(more.begin() + 2, MadeUpPoint(std::sqrt(points[1].Frequency * points[2].Frequency), 1.2, 6, 20));
        sim_.ShowPoints(more, 13);
        pickedEverywhere(more, 10);  // the same frequency, one row further down
        EXPECT_EQ(sim_.pbSweep->value(), 12);
        EXPECT_EQ(sim_.pbSweep->maximum(), 13);
    });
}

// A long sweep, with the table's scroll bar: every caption whole, every row there.
TEST_F(SimWindow, TheTableShowsEveryCaptionWholeAndARowAFrequency)
{
    const TEngineOverride engine(StandInEngine());
    const std::vector<TSweepPoint> points = MadeUpSweep(140, 1300, 151);
    ShowModally(sim_, [&] {
        sim_.ShowPoints(points, 151);
        sim_.tabs->setCurrentIndex(1);
        QApplication::processEvents();
        ASSERT_EQ(sim_.tSweep->model()->rowCount(), 151);
        for (int column = 0; column < SweepColumnCount; ++column) {
            const QString caption = sim_.tSweep->model()->headerData(column, Qt::Horizontal).toString();
            EXPECT_EQ(caption, QString::fromStdString(SweepCaptions()[static_cast<std::size_t>(column)]));
            // As much of the column as stands in view, beside the scroll bar.
            const QHeaderView& header = *sim_.tSweep->horizontalHeader();
            const int shown = std::min(header.sectionSize(column),
                                       sim_.tSweep->viewport()->width() - header.sectionViewportPosition(column));
            if (DrawnInTahoma(header)) {
                EXPECT_GE(shown, header.sectionSizeHint(column)) << caption.toStdString();
            }
            EXPECT_EQ(sim_.tSweep->model()->index(150, column).data().toString(),
                      QString::fromStdString(SweepRow(points.back())[static_cast<std::size_t>(column)]));
        }
    });
}

TEST_F(SimWindow, CopyKeysPutTheSweepOnTheClipboardAsTabSeparatedText)
{
    const TEngineOverride engine(StandInEngine());
    const std::vector<TSweepPoint> points{MadeUpPoint(140, 1.25, 5.704, 18), MadeUpPoint(205.0626, 11.5, 6.1, 4.004)};
    const QString expected = U("Частота, МГц\tR, Ом\tX, Ом\tКСВ\tУсиление, dBi\tВперед/назад, дБ\n"
                               "140.000\t62.50\t10.00\t1.25\t5.70\t18.00\n"
                               "205.063\t575.00\t10.00\t11.50\t6.10\t4.00");
    ShowModally(sim_, [&] {
        sim_.ShowPoints(points, 2);
        sim_.tabs->setCurrentIndex(1);
        for (QWidget* control : std::initializer_list<QWidget*>{sim_.bRun, sim_.tSweep, sim_.tabs->tabBar(), sim_.bClose}) {
            for (const auto& [name, key] : {std::pair{"Ctrl+C", Qt::Key_C}, std::pair{"Ctrl+Insert", Qt::Key_Insert}}) {
                SCOPED_TRACE(control->objectName().toStdString() + " " + name);
                control->setFocus();
                QGuiApplication::clipboard()->clear();
                PressKey(key, Qt::ControlModifier);
                EXPECT_EQ(Clipboard().toStdString(), expected.toStdString());
                EXPECT_EQ(QApplication::focusWidget(), control);
            }
        }
        // An edit box copies its own text.
        sim_.eLow->setFocus();
        sim_.eLow->selectAll();
        PressKey(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(Clipboard(), QStringLiteral("140"));
    });
}

class SimWindowSaving : public SimWindow {
protected:
    void SetUp() override
    {
        SimWindow::SetUp();
        ASSERT_TRUE(folder_.isValid());
    }

    QStringList Files() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }

    QString Expected() const
    {
        const TSimSettings settings = DefaultSimSettings(design_);
        const std::vector<double> frequencies = LogSpacedFrequencies(settings.LowFreq, settings.HighFreq, settings.FrequencyCount);
        return QString::fromStdString(
            WriteNecDeck(BuildNecModel(design_, settings), frequencies, DesignComments(design_, settings)));
    }

    static QString Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir folder_;
};

TEST_F(SimWindowSaving, WritesTheDeckOfTheSettingsAndNothingElse)
{
    const TEngineOverride engine(StandInEngine());
    const QString path = folder_.filePath(QStringLiteral("lpda.nec"));
    const TShown shown = ShowModally(sim_, [&] {
        EXPECT_TRUE(sim_.SaveDeck(path));
        EXPECT_EQ(Read(path), Expected());
        EXPECT_TRUE(Read(path).startsWith(QStringLiteral("CM "))) << "comment cards naming the design first";
        EXPECT_EQ(Files(), QStringList{QStringLiteral("lpda.nec")}) << "no temporary file left";

        // Over an older file, with other settings: the new deck.
        sim_.eCount->setText(QStringLiteral("5"));
        EXPECT_TRUE(sim_.SaveDeck(path));
        EXPECT_NE(Read(path), Expected());
        EXPECT_EQ(Read(path).count(QStringLiteral("\nFR ")), 5);
        EXPECT_EQ(Files(), QStringList{QStringLiteral("lpda.nec")});
    });
    EXPECT_TRUE(shown.others.empty());
}

TEST_F(SimWindowSaving, AFolderThatCannotBeWrittenIsSaidAndLeavesNoFile)
{
    const TEngineOverride engine(StandInEngine());
    // A "folder" that is a file: no one, not even the administrator, can write into it.
    QFile blocker(folder_.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = folder_.filePath(QStringLiteral("file/lpda.nec"));
    bool saved = true;
    const TShown shown = ShowModally(sim_, [&] { saved = sim_.SaveDeck(path); });
    EXPECT_FALSE(saved);
    ASSERT_EQ(shown.others.size(), 1u);
    EXPECT_EQ(shown.others[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(shown.others[0].text.startsWith(U("Не удалось сохранить модель в файл «") + QDir::toNativeSeparators(path) + U("»: ")))
        << shown.others[0].text.toStdString();
    EXPECT_EQ(Files(), QStringList{QStringLiteral("file")}) << "nothing half-written";
}

// «Сохранить модель...» asks for the file in Qt's own dialog (Windows shows the system's).
TEST_F(SimWindowSaving, TheButtonAsksForTheFileAndSavesThere)
{
    const TEngineOverride engine(StandInEngine());
    const QString path = folder_.filePath(QStringLiteral("chosen"));
    const ModalResponse choose = [&](QWidget& window) {
        auto* dialog = qobject_cast<QFileDialog*>(&window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("nec"));
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    };
    const TShown shown = ShowModally(sim_, [&] { sim_.bSave->click(); }, {choose, PressEscape()});
    ASSERT_EQ(shown.others.size(), 1u);
    EXPECT_EQ(shown.others[0].className, QStringLiteral("QFileDialog"));
    EXPECT_EQ(Read(path + QStringLiteral(".nec")), Expected()) << "the suffix added";

    // Cancelled: nothing written.
    QFile::remove(path + QStringLiteral(".nec"));
    ShowModally(sim_, [&] { sim_.bSave->click(); }, {PressEscape()});
    EXPECT_TRUE(Files().isEmpty());
}

// Real runs of nec2c on five elements over 430-470 MHz: a few points take a fraction of a second.
class SimWindowRun : public testing::Test {
protected:
    void SetUp() override { sim_.SetDesign(design_); }

    // The script the window runs for nec2c while the test lasts.
    QString Engine(const QString& body)
    {
        engine_.emplace(body);
        return engine_->Path();
    }

    // An engine whose first process runs nec2c and whose later ones sleep for half a minute, so
    // that a run is still going when it is ended, and an end that waited for it would be late.
    QString FirstThenSleepingEngine()
    {
        const QString nec2c = NecProgram();
        EXPECT_FALSE(nec2c.isEmpty()) << "nec2c is not installed";
        return Engine(FirstThenSleep(QStringLiteral("  exec '%1' \"$@\"").arg(nec2c), lock_.path()));
    }

    // Nothing of a run outlives it: the window and the runner idle, no process of the runner or
    // of this test, no folder.
    void ExpectNothingLeft(const QString& folder)
    {
        ASSERT_NE(sim_.Runner(), nullptr);
        EXPECT_FALSE(sim_.Running());
        ::ExpectNothingLeft(sim_.Runner(), folder);
    }

    // Starts a run of `count` points with Enter in the box of the count, which presses
    // «Моделировать», and returns the runner's folder.
    QString Start(int count)
    {
        sim_.eCount->setText(QString::number(count));
        sim_.eCount->setFocus();
        PressKey(Qt::Key_Return);
        EXPECT_TRUE(sim_.Running());
        EXPECT_FALSE(sim_.bRun->isEnabled());
        EXPECT_FALSE(sim_.gSettings->isEnabled());
        EXPECT_TRUE(sim_.bStop->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), sim_.bStop) << "the focus leaves the disabled button";
        return sim_.Runner() ? sim_.Runner()->Folder() : QString();
    }

    bool FirstPointsIn()
    {
        return QTest::qWaitFor([&] { return !sim_.Points().empty() && sim_.Runner()->ProcessCount() > 0; }, 30000);
    }

    TMainWindowStandIn main_;
    TDesignResult design_ = CalculatedDesign(AutoSigmaInput(430, 470, 50, 10, 0.8));
    TfSim sim_;
    QTemporaryDir lock_;
    std::optional<TScriptEngine> engine_;
};

TEST_F(SimWindowRun, ASmallSweepFillsThePlotsTheTableAndTheSummary)
{
    ASSERT_EQ(design_.ElementCount, 5);
    const TShown shown = ShowModally(sim_, [&] {
        ASSERT_TRUE(sim_.bRun->isEnabled()) << "nec2c is not installed";
        const QString folder = Start(4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sim_.Running(); }, 30000));
        const std::vector<TSweepPoint>& points = sim_.Points();
        ASSERT_GE(points.size(), 4u);
        EXPECT_EQ(static_cast<int>(points.size()), sim_.Runner()->Plan().Planned());
        EXPECT_EQ(points.front().Frequency, 430);
        EXPECT_EQ(points.back().Frequency, 470);
        EXPECT_EQ(sim_.pbSweep->value(), sim_.pbSweep->maximum());
        EXPECT_EQ(sim_.pbSweep->maximum(), static_cast<int>(points.size()));
        EXPECT_EQ(sim_.tSweep->model()->rowCount(), static_cast<int>(points.size()));
        EXPECT_EQ(sim_.lSummary->text(), QString::fromStdString(SweepSummaryLine(points)));
        // Nothing picked by the user: the point nearest the middle of the band on the log axis.
        const auto off = [&](std::size_t i) { return std::fabs(std::log(points[i].Frequency / std::sqrt(430.0 * 470))); };
        std::size_t middle = 0;
        for (std::size_t i = 0; i < points.size(); ++i)
            if (off(i) < off(middle))
                middle = i;
        EXPECT_EQ(sim_.lPoint->text(), QString::fromStdString(SweepPointLine(points[middle])));
        EXPECT_EQ(sim_.pSwr->Marker(), static_cast<int>(middle));
        EXPECT_TRUE(PaintsIn(*sim_.pGain, TSweepPlot::CurveColour)) << "the curve is drawn";
        EXPECT_TRUE(PaintsIn(*sim_.pPattern, TPatternPlot::ElementPlaneColour)) << "and the pattern";
        EXPECT_TRUE(sim_.bRun->isEnabled());
        EXPECT_FALSE(sim_.bStop->isEnabled());
        EXPECT_TRUE(sim_.gSettings->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), sim_.bRun) << "back from «Стоп» once the run has ended";
        ExpectNothingLeft(folder);
    });
    EXPECT_TRUE(shown.others.empty()) << "no message";
}

// The deck «Сохранить модель...» writes is the model the window ran: nec2c alone, on that one
// deck of every frequency, gives the numbers the window shows at each of them.
TEST_F(SimWindowRun, TheSavedDeckRunAloneGivesTheWindowsNumbers)
{
    QTemporaryDir saved;
    ASSERT_TRUE(saved.isValid());
    const QString path = saved.filePath(QStringLiteral("lpda.nec"));
    std::vector<TSweepPoint> shown;
    ShowModally(sim_, [&] {
        ASSERT_TRUE(sim_.bRun->isEnabled()) << "nec2c is not installed";
        Start(4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sim_.Running(); }, 30000));
        shown = sim_.Points();
        ASSERT_TRUE(sim_.SaveDeck(path));
        PressKey(Qt::Key_Escape);
    });
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string deck = file.readAll().toStdString();

    TNecJob job(NecProgram(), saved.path(), QStringLiteral("alone"));
    std::optional<TNecOutput> output;
    QObject::connect(&job, &TNecJob::Ended, [&](const TNecOutput& o, const QString& error) {
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        output = o;
    });
    job.Start(deck);
    ASSERT_TRUE(QTest::qWaitFor([&] { return output.has_value(); }, 30000));
    // The four frequencies of the first pass; the window may have added some between them.
    ASSERT_EQ(output->Frequencies.size(), 4u);
    for (const TNecFrequency& frequency : output->Frequencies) {
        const std::optional<TSweepPoint> alone = MakeSweepPoint(frequency, 50);
        ASSERT_TRUE(alone.has_value());
        const auto same = std::find_if(shown.begin(), shown.end(), [&](const TSweepPoint& p) {
            return std::fabs(p.Frequency - frequency.Frequency) < 0.01;
        });
        ASSERT_NE(same, shown.end()) << frequency.Frequency << " MHz is not in the window";
        TSweepPoint expected = *alone;
        expected.Frequency = same->Frequency;  // nec2c prints five digits of it
        EXPECT_EQ(SweepRow(expected), SweepRow(*same)) << frequency.Frequency << " MHz";
        EXPECT_EQ(alone->ElementPlane, same->ElementPlane);
        EXPECT_EQ(alone->CrossPlane, same->CrossPlane);
    }
}

TEST_F(SimWindowRun, StopEndsItAtOnceAndKeepsWhatWasDone)
{
    const TEngineOverride engine(FirstThenSleepingEngine());
    ShowModally(sim_, [&] {
        const QString folder = Start(40);
        ASSERT_TRUE(FirstPointsIn());
        // The runner's count: the window shows what came in at the next turn of the loop.
        const std::size_t done = static_cast<std::size_t>(sim_.Runner()->Plan().Done());
        QElapsedTimer timer;
        timer.start();
        PressLetter(QChar(0x0442), Qt::AltModifier);  // Alt+Т: «Стоп»
        EXPECT_LT(timer.elapsed(), 5000) << "the sleeping engines are killed, not waited for";
        ExpectNothingLeft(folder);
        EXPECT_EQ(sim_.Points().size(), done) << "what was done stays";
        EXPECT_EQ(sim_.Runner()->Plan().Done(), static_cast<int>(done));
        EXPECT_EQ(sim_.pbSweep->value(), static_cast<int>(done));
        EXPECT_LT(sim_.pbSweep->value(), sim_.pbSweep->maximum());
        EXPECT_EQ(sim_.tSweep->model()->rowCount(), static_cast<int>(done));
        EXPECT_TRUE(sim_.bRun->isEnabled());
        EXPECT_FALSE(sim_.bStop->isEnabled());
        // Nothing arrives later.
        QTest::qWait(500);
        EXPECT_EQ(sim_.Points().size(), done);
    });
}

TEST_F(SimWindowRun, ClosingTheWindowDuringARunStopsIt)
{
    const TEngineOverride engine(FirstThenSleepingEngine());
    QString folder;
    const TShown shown = ShowModally(sim_, [&] {
        folder = Start(40);
        ASSERT_TRUE(FirstPointsIn());
        QElapsedTimer timer;
        timer.start();
        PressKey(Qt::Key_Escape);
        EXPECT_LT(timer.elapsed(), 5000) << "the sleeping engines are killed, not waited for";
    });
    EXPECT_TRUE(shown.closedBySteps);
    ExpectNothingLeft(folder);
    QTest::qWait(500);
    EXPECT_TRUE(ChildProcesses().empty());
}

// An engine that fails: the run ends, the warning box says why, and nothing is left.
TEST_F(SimWindowRun, AFailingEngineIsSaidAndLeavesNothing)
{
    const TEngineOverride engine(Engine(QStringLiteral("echo 'SEGMENT DATA ERROR' >&2\nexit 1\n")));
    QString folder;
    const TShown shown = ShowModally(sim_, [&] {
        folder = Start(5);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sim_.Running(); }, 30000));
        EXPECT_TRUE(sim_.bRun->isEnabled());
        EXPECT_FALSE(sim_.bStop->isEnabled());
        EXPECT_TRUE(sim_.isVisible()) << "the window stays";
    });
    ExpectNothingLeft(folder);
    ASSERT_EQ(shown.others.size(), 1u);
    EXPECT_EQ(shown.others[0].icon, QMessageBox::Warning);
    // The engine's exit code and what it wrote on its standard error.
    EXPECT_EQ(shown.others[0].text, U("Моделирование прервано. Программа nec2c завершилась с кодом 1. SEGMENT DATA ERROR"));
}

}  // namespace
