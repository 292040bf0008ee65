#pragma once
// What the tests of the results window share: the designs they show, and the user's ways to its
// controls.

#include "engine/DesignCalculation.h"
#include "engine/DesignRecord.h"
#include "tests/support/DesignFixtures.h"
#include "tests/ui/ShowModally.h"
#include "text/ResultsText.h"
#include "ui/uMirdex_Results.h"

#include <QApplication>
#include <QLineEdit>
#include <QRect>
#include <QSize>
#include <QTableView>

#include <gtest/gtest.h>

// The window's layout: its size, and each control's place in its parent (null: the window itself)
// and weight of face. On a screen lower than the window, the table and its group box give way, and
// what stands below them moves up; the rest stays.
inline constexpr QSize ResultsLayoutSize{681, 708};

enum class TGiving { Stays, Shrinks, MovesUp };

struct TLayoutPlace {
    const char* name;
    const char* parent;
    QRect geometry;
    bool bold;
    TGiving giving;
};

inline constexpr TLayoutPlace ResultsLayout[] = {
    {"grp1", nullptr, {8, 8, 345, 201}, true, TGiving::Stays},
    {"grp2", nullptr, {360, 8, 313, 201}, true, TGiving::Stays},
    {"iAntenna", "grp2", {9, 19, 295, 142}, true, TGiving::Stays},
    {"cView", "grp2", {8, 168, 297, 25}, false, TGiving::Stays},
    {"grp3", nullptr, {8, 216, 665, 429}, true, TGiving::Shrinks},
    {"lv1", "grp3", {8, 24, 649, 393}, true, TGiving::Shrinks},
    {"bvl1", nullptr, {0, 656, 913, 3}, false, TGiving::MovesUp},
    {"bPrint", nullptr, {8, 672, 99, 25}, false, TGiving::MovesUp},
    {"bSim", nullptr, {115, 672, 115, 25}, false, TGiving::MovesUp},
    {"bClose", nullptr, {576, 672, 99, 25}, false, TGiving::MovesUp},
};

// The window stands as its layout has it, shortened by `shorter` pixels as on a lower screen.
inline void ExpectLayoutShortenedBy(const TfResults& results, int shorter)
{
    EXPECT_EQ(results.size(), ResultsLayoutSize - QSize(0, shorter));
    for (const TLayoutPlace& place : ResultsLayout) {
        const auto* control = results.findChild<const QWidget*>(QLatin1String(place.name));
        ASSERT_NE(control, nullptr) << place.name;
        QRect expected = place.geometry;
        if (place.giving == TGiving::Shrinks)
            expected.setHeight(expected.height() - shorter);
        else if (place.giving == TGiving::MovesUp)
            expected.translate(0, -shorter);
        EXPECT_EQ(control->geometry(), expected) << place.name;
    }
}

// The table's column captions, as the window heads its columns and the copy heads its own.
inline constexpr const char* ColumnCaptions[ElementColumnCount] = {
    "Номер", "Длина", "Половина длины", "Расстояние от предыдущего элемента", "Расстояние от конца бума"};

// Makes `input` the last calculated design, the one the window shows.
inline void Calculate(TDesignInput input)
{
    CalculateDesign(input, DesignResult);
}

// Puts the focus on a control the way the user does, with Tab from the first one.
inline void TabTo(QWidget* control)
{
    for (int step = 0; step < 4 && QApplication::focusWidget() != control; ++step)
        PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), control);
}

// F2 on the row's number, with the focus in the table: the in-place editor, or null.
inline QLineEdit* EditNumberOf(TfResults& results, int row)
{
    TabTo(results.lv1);
    results.lv1->setCurrentIndex(results.lv1->model()->index(row, 0));
    PressKey(Qt::Key_F2);
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}
